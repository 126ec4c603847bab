#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The seven spelling languages as the Spelling Dictionary menu shows them. The chosen one is
// marked by " +" at the end of its caption; the captions carry no mnemonic.
namespace parlavox::prefs {

struct SpellingLanguage {
    const char *code;    // the value kept in `Language` and in the preferences
    const char *caption; // the menu caption when not chosen
};

// In the order in which a code is looked up.
inline constexpr std::array<SpellingLanguage, 7> kSpellingLanguages{{
    {"French", "French"},
    {"German", "German"},
    {"Icelandic", "Icelandic"},
    {"Italian", "Italian"},
    {"Spanish", "Spanish"},
    {"US", "US English"},
    {"Br", "British English"},
}};
inline constexpr int kUsEnglish = 5;

// The index in kSpellingLanguages of `code` (compared in any letter case), or kUsEnglish when the
// code names none of the seven, the empty code included.
int spellingLanguageIndex(QStringView code);

// The caption of language `index`, with " +" when it is the chosen one.
QString spellingLanguageCaption(int index, bool chosen);

} // namespace parlavox::prefs
