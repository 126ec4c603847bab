#pragma once

// Turns the output of a word-form expansion (aspell's "expand", hunspell's "unmunch") into a
// word list for the dictionary builder.

#include "spelling/Elision.h"

#include <cstddef>
#include <istream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace parlavox::tools {

// French writes œ in "sœur", "cœur", "œuvre"; aspell's and the plain French lists spell them
// "oe". Given the words that hunspell's French dictionary spells with œ ("sœur", "vœu"), every
// form that begins with one of them spelled "oe" gets its œ spelling too: "soeurs" adds
// "sœurs", "voeux" adds "vœux". Words that merely hold "oe" ("coexister", "poème") stay as
// they are.
class Ligatures
{
public:
    // Reads the words of a hunspell .dic (UTF-8, "word/flags" per line). False when it cannot
    // be read.
    bool load(const std::string &dicPath);
    // The œ spelling of `word`, or "" when it has none.
    std::string restore(std::string_view word) const;
    bool empty() const { return m_byPlain.empty(); }

private:
    std::unordered_map<std::string, std::string> m_byPlain; // "soeur" -> "sœur"
    std::size_t m_shortest = 0;
    std::size_t m_longest = 0;
};

struct FormsOptions
{
    // Forms that begin with an elided word of this rule ("l'été", "dell'anno") are left out:
    // the engine reads them as the elided word and the word after it.
    spelling::ElisionRule elision = spelling::ElisionRule::None;
    // Italian only: forms that end in two enclitic pronouns ("dammelo", "mandatecela") and past
    // participles with an enclitic ("datomi", "lasciatogli") are left out. An expansion that makes
    // every such pairing for every verb grows past three million forms, nearly all of them
    // never written; the common ones stand in the plain word list beside it.
    bool boundItalianClitics = false;
    const Ligatures *ligatures = nullptr;
};

struct FormsSummary
{
    std::size_t read = 0;       // words read
    std::size_t elided = 0;     // left out: elided forms
    std::size_t bounded = 0;    // left out: Italian clitic pairings
    std::size_t duplicates = 0; // left out: already listed
    std::size_t ligatures = 0;  // added: œ spellings
};

// Collects the words of `in`, which are separated by line ends and blanks; an expansion's
// leftover affix flags ("word/S") are cut off. Each word is appended to `out` (UTF-8, one per
// line) the first time it is met; `seen` holds the words already listed.
void collectForms(std::istream &in, const FormsOptions &options, std::string &out,
                  std::unordered_set<std::string> &seen, FormsSummary &summary);

// Whether an Italian form carries an enclitic pairing that the bounded expansion leaves out.
bool isItalianCliticPairing(std::string_view form);

} // namespace parlavox::tools
