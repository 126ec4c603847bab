// Spell checking from the main window and the choice of the spelling language.

#include "shell/WindowMain.h"

void WindowMain::SpellCheck() {}
void WindowMain::_MenuSpellingBr_Action() {}
void WindowMain::_MenuSpellingUS_Action() {}
void WindowMain::_MenuSpellingFrench_Action() {}
void WindowMain::_MenuSpellingGerman_Action() {}
void WindowMain::_MenuSpellingIcelandic_Action() {}
void WindowMain::_MenuSpellingItalian_Action() {}
void WindowMain::_MenuSpellingSpanish_Action() {}
