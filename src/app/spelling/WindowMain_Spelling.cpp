// Spell checking from the main window and the choice of the spelling language.

#include "shell/WindowMain.h"

namespace {

// A language command: the chosen item's caption gets " +" and the others lose it, `Language`
// takes the code and the preferences are written. No dictionary is loaded: the next spell
// check loads the one for the new language.
void chooseLanguage(WindowMain &w, const char *code)
{
    w.Language = QString::fromLatin1(code);
    w.SetLanguageCaptions();
    w.SavePrefs();
}

} // namespace

void WindowMain::_MenuSpellingBr_Action() { chooseLanguage(*this, "Br"); }
void WindowMain::_MenuSpellingUS_Action() { chooseLanguage(*this, "US"); }
void WindowMain::_MenuSpellingFrench_Action() { chooseLanguage(*this, "French"); }
void WindowMain::_MenuSpellingGerman_Action() { chooseLanguage(*this, "German"); }
void WindowMain::_MenuSpellingIcelandic_Action() { chooseLanguage(*this, "Icelandic"); }
void WindowMain::_MenuSpellingItalian_Action() { chooseLanguage(*this, "Italian"); }
void WindowMain::_MenuSpellingSpanish_Action() { chooseLanguage(*this, "Spanish"); }
