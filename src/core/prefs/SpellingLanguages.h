#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The seven spelling languages: the one list from which the Spelling Dictionary menu is built and
// routed, the preferences' language code is read, and the dictionary of a check is found.
namespace parlavox::prefs {

struct SpellingLanguage {
    const char *code;        // the value kept in `Language` and in the preferences
    const char *caption;     // the menu caption when not chosen; " +" is added to the chosen one
    const char *menuCaption; // the caption the menu is built with, with its mnemonic
    const char *itemName;    // the menu item's name
    const char *dictionary;  // the dictionary container's file name in the resources folder
};

// In menu order.
inline constexpr std::array<SpellingLanguage, 7> kSpellingLanguages{{
    {"Br", "British English", "&British English", "MenuSpellingBr", "Orthex SCOWL-6 British dict"},
    {"US", "US English", "&US English", "MenuSpellingUS", "Orthex SCOWL-6 base dict"},
    {"French", "French", "&French", "MenuSpellingFrench", "Orthex French dict"},
    {"German", "German", "&German", "MenuSpellingGerman", "Orthex German dict"},
    {"Icelandic", "Icelandic", "&Icelandic", "MenuSpellingIcelandic", "Orthex Icelandic dict"},
    {"Italian", "Italian", "I&talian", "MenuSpellingItalian", "Orthex Italian dict"},
    {"Spanish", "Spanish", "&Spanish", "MenuSpellingSpanish", "Orthex Spanish dict"},
}};
// The language chosen when none is, or when a code names none of the seven.
inline constexpr int kUsEnglish = 1;

// The index in kSpellingLanguages of `code` (compared in any letter case), or -1 when the code
// names none of the seven, the empty code included.
int findSpellingLanguage(QStringView code);
// The same, with kUsEnglish for a code that names none.
int spellingLanguageIndex(QStringView code);
// The caption of language `index`, with " +" when it is the chosen one.
QString spellingLanguageCaption(int index, bool chosen);

} // namespace parlavox::prefs
