/*
 * Turns the words of a word-form expansion into a newline-separated list. collectForms splits each
 * line on blanks and cuts off affix flags. It then drops elided forms, Italian clitic pairings and
 * repeats, in that order, and counts each in the summary. Ligatures, loaded from a hunspell .dic,
 * maps the "oe" spelling of each œ word back to that word. collectForms uses it to add an œ
 * spelling right after each kept word that begins with such a match.
 */
#include "WordForms.h"

#include "spelling/Utf.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace parlavox::tools {

namespace {

// Both sizes are in bytes.
bool endsWith(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The pronoun forms that only stand before a second pronoun: "me" in "dammelo", "glie" in
// "daglielo".
constexpr std::array<std::string_view, 6> kLeadingClitics = {"me", "te", "se", "ce", "ve", "glie"};
// The second pronoun of a pair: "lo" in "dammelo".
constexpr std::array<std::string_view, 5> kTrailingClitics = {"lo", "la", "li", "le", "ne"};
// Any single enclitic after a past participle; "gli" stands before "li", so "lasciatogli" matches
// as "gli".
constexpr std::array<std::string_view, 11> kClitics = {"mi", "ti", "ci", "vi", "si", "gli",
                                                       "lo", "la", "li", "le", "ne"};

// Only ASCII blanks and line ends separate words; every other byte, including each byte of a UTF-8
// sequence, belongs to a word.
bool isWordByte(char c)
{
    return c != ' ' && c != '\t' && c != '\n' && c != '\r';
}

// Whether `word` (UTF-8) begins with an elided word. Elided words are ASCII letters, at most
// seven, so only the bytes up to the first apostrophe are looked at; the millions of forms of an
// expansion are never decoded whole.
bool isElidedForm(std::string_view word, spelling::ElisionRule rule)
{
    // Ten slots: up to eight letters, the apostrophe and the placeholder that follows it.
    std::array<char32_t, 10> probe{};
    std::size_t i = 0;
    // Stops at the eighth byte, at a non-ASCII byte or at a straight apostrophe. ASCII bytes equal
    // their code points, so they widen directly.
    while (i < word.size() && i < 8 && static_cast<unsigned char>(word[i]) < 0x80 && word[i] != '\'') {
        probe[i] = static_cast<unsigned char>(word[i]);
        ++i;
    }
    const bool straight = i < word.size() && word[i] == '\'';
    // U+2019 takes three bytes in UTF-8; at the word's end substr yields "", which never matches.
    const bool typographic = word.substr(i, 3) == "\u2019";
    const std::size_t after = i + (straight ? 1 : typographic ? 3 : 0);
    // Eight letters without an apostrophe, or an apostrophe that ends the word ("l'"), do not
    // count as an elided form.
    if (!(straight || typographic) || after >= word.size())
        return false;
    probe[i] = U'\'';
    // Example: "dell'anno" gives i = 4, and the probe "dell'x" of length 6 is passed on. A
    // positive prefix length means the form is elided.
    probe[i + 1] = U'x'; // something follows the apostrophe
    return spelling::elidedPrefixLength(spelling::TextView(probe.data(), i + 2), rule) > 0;
}

} // namespace

// Replaces non-overlapping matches from left to right, e.g. ("cœur", "œ", "oe") gives "coeur".
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t i = 0;
    for (std::size_t hit; (hit = s.find(from, i)) != std::string_view::npos; i = hit + from.size())
        out.append(s.substr(i, hit - i)).append(to);
    out.append(s.substr(i));
    return out;
}

bool Ligatures::load(const std::string &dicPath)
{
    std::ifstream in(dicPath, std::ios::binary);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);) {
        std::string_view word(line);
        // The word ends at the first '/', tab, blank or CR, so "sœur/S" gives "sœur".
        word = word.substr(0, word.find_first_of("/\t \r"));
        if (word.find("\u0153") == std::string_view::npos && word.find("\u0152") == std::string_view::npos)
            continue;
        // "Œuvre" is keyed as "Oeuvre"; when two words share a plain spelling, emplace keeps the
        // first.
        std::string plain = replaceAll(replaceAll(word, "\u0153", "oe"), "\u0152", "Oe");
        // Zero means no word yet. These byte lengths bound the prefixes that restore tries.
        m_shortest = m_shortest == 0 ? plain.size() : std::min(m_shortest, plain.size());
        m_longest = std::max(m_longest, plain.size());
        m_byPlain.emplace(std::move(plain), std::string(word));
    }
    // End of file is success; only a failed read gives false.
    return !in.bad();
}

std::string Ligatures::restore(std::string_view word) const
{
    // Words without "oe" or "Oe" cannot begin with a key, so the map is not searched.
    if (m_byPlain.empty() || (word.find("oe") == std::string_view::npos && word.find("Oe") == std::string_view::npos))
        return {};
    // The longest beginning that is a œ word spelled "oe" decides.
    for (std::size_t length = std::min(word.size(), m_longest); length >= m_shortest && length > 0; --length) {
        const auto hit = m_byPlain.find(std::string(word.substr(0, length)));
        if (hit != m_byPlain.end())
            return hit->second + std::string(word.substr(length));
    }
    return {};
}

// Example: in "dammelo", "lo" ends the form, and "damme" ends in "me" with bytes before it, so the
// result is true. In "melo", nothing stands before "me", so the first loop does not match it.
bool isItalianCliticPairing(std::string_view form)
{
    for (std::string_view second : kTrailingClitics) {
        if (!endsWith(form, second))
            continue;
        const std::string_view before = form.substr(0, form.size() - second.size());
        for (std::string_view first : kLeadingClitics)
            if (endsWith(before, first) && before.size() > first.size())
                return true;
    }
    // A past participle with an enclitic: -ato, -uta, -iti ... then the pronoun.
    for (std::string_view clitic : kClitics) {
        // Requiring four more bytes than the clitic keeps the stem long enough to hold a letter,
        // the two-letter ending and the final vowel.
        if (!endsWith(form, clitic) || form.size() < clitic.size() + 4)
            continue;
        const std::string_view stem = form.substr(0, form.size() - clitic.size());
        const char vowel = stem.back();
        // For "datomi", the stem "dato" gives the vowel 'o' and the ending "at", so it is a
        // participle with an enclitic.
        const std::string_view ending = stem.substr(stem.size() - 3, 2);
        if ((vowel == 'a' || vowel == 'e' || vowel == 'i' || vowel == 'o') &&
            (ending == "at" || ending == "ut" || ending == "it"))
            return true;
    }
    return false;
}

void collectForms(std::istream &in, const FormsOptions &options, std::string &out,
                  std::unordered_set<std::string> &seen, FormsSummary &summary)
{
    std::string line;
    while (std::getline(in, line)) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && !isWordByte(line[i]))
                ++i;
            std::size_t end = i;
            while (end < line.size() && isWordByte(line[end]))
                ++end;
            std::string_view word(line.data() + i, end - i);
            i = end;
            // A bare "/S" token becomes empty and is skipped without being counted as read.
            if (const std::size_t slash = word.find('/'); slash != std::string_view::npos)
                word = word.substr(0, slash);
            if (word.empty())
                continue;
            // Counts every non-empty token, including those dropped below.
            ++summary.read;
            // Dropped forms never enter `seen`, so they cannot make a later word count as a
            // duplicate.
            if (options.elision != spelling::ElisionRule::None && isElidedForm(word, options.elision)) {
                ++summary.elided;
                continue;
            }
            if (options.boundItalianClitics && isItalianCliticPairing(word)) {
                ++summary.bounded;
                continue;
            }
            // `seen` may be shared across several calls, so a word repeated in another input is
            // dropped too.
            if (!seen.emplace(word).second) {
                ++summary.duplicates;
                continue;
            }
            out.append(word);
            out.push_back('\n');
            if (options.ligatures) {
                std::string restored = options.ligatures->restore(word);
                // The restored spelling enters `seen`, so a later "sœurs" in the input counts as a
                // duplicate, not as a new word.
                if (!restored.empty() && seen.insert(restored).second) {
                    out.append(restored);
                    out.push_back('\n');
                    ++summary.ligatures;
                }
            }
        }
    }
}

} // namespace parlavox::tools
