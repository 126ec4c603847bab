#include "Elision.h"

#include "TextEncoding.h"

#include <array>
#include <filesystem>

namespace parlavox::spelling {

namespace {

// The words that elide before a vowel, without their apostrophe.
constexpr std::array<std::u32string_view, 13> kFrench = {
    U"c", U"d", U"j", U"l", U"m", U"n", U"s", U"t", U"qu", U"jusqu", U"lorsqu", U"puisqu", U"quoiqu",
};

// Articles and articulated prepositions, demonstratives, pronouns and the short words that
// everyday Italian writes elided ("tutt'altro", "com'è", "senz'altro", "mezz'ora").
constexpr std::array<std::u32string_view, 43> kItalian = {
    U"l", U"un", U"dell", U"all", U"dall", U"nell", U"sull", U"coll", U"quest", U"quell", U"bell",
    U"brav", U"buon", U"sant", U"c", U"ch", U"d", U"m", U"t", U"s", U"v", U"n", U"gl", U"gliel",
    U"tutt", U"com", U"cos", U"dov", U"dev", U"quand", U"anch", U"neanch", U"tant", U"quant",
    U"sott", U"senz", U"mezz", U"nient", U"qualcos", U"nessun", U"qualcun", U"ciascun", U"alcun",
};

template <std::size_t N>
bool isElidedWord(TextView letters, const std::array<std::u32string_view, N> &words)
{
    for (std::u32string_view w : words) {
        if (w.size() != letters.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < w.size(); ++i)
            same = lowerChar(letters[i]) == w[i];
        if (same)
            return true;
    }
    return false;
}

} // namespace

ElisionRule elisionRuleForDictionary(std::string_view path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    if (name == "Orthex French dict")
        return ElisionRule::French;
    if (name == "Orthex Italian dict")
        return ElisionRule::Italian;
    return ElisionRule::None;
}

std::size_t elidedPrefixLength(TextView word, ElisionRule rule)
{
    if (rule == ElisionRule::None)
        return 0;
    // The longest elided word is seven letters ("qualcos", "ciascun"); the first apostrophe
    // decides, so "l'" in "l'aujourd'hui" is the prefix.
    std::size_t apostrophe = 0;
    while (apostrophe < word.size() && apostrophe <= 7 && !isApostrophe(word[apostrophe]))
        ++apostrophe;
    if (apostrophe == 0 || apostrophe >= word.size() - 1 || !isApostrophe(word[apostrophe]))
        return 0;
    const TextView letters = word.substr(0, apostrophe);
    const bool elided = rule == ElisionRule::French ? isElidedWord(letters, kFrench) : isElidedWord(letters, kItalian);
    return elided ? apostrophe + 1 : 0;
}

} // namespace parlavox::spelling
