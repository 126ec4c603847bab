#pragma once

// Elision in French and Italian: an article, pronoun or short word that drops its last vowel
// before a word beginning with a vowel is written joined to that word by an apostrophe
// ("l'été", "qu'il", "dell'anno", "un'altra"). Such a word is spelled right when the word after
// the apostrophe is; the word lists hold the words alone, not every elided pairing.

#include "Utf.h"

#include <cstddef>
#include <string_view>

namespace parlavox::spelling {

enum class ElisionRule { None, French, Italian };

// The rule of a dictionary by its file name (the last path component): "Orthex French dict"
// elides as French, "Orthex Italian dict" as Italian, every other dictionary not at all.
ElisionRule elisionRuleForDictionary(std::string_view path);

// Whether `c` is an apostrophe that joins an elided word: the straight one (U+0027) or the
// typographic one (U+2019).
inline bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019';
}

// When `word` begins with an elided word of `rule` (letters compared without regard to case),
// an apostrophe and at least one more character: the length of that beginning, apostrophe
// included ("l'" in "l'été" gives 2, "dell'" in "dell'anno" 5). Otherwise 0.
std::size_t elidedPrefixLength(TextView word, ElisionRule rule);

} // namespace parlavox::spelling
