// Suggestions: candidates that share a misspelled word's first or last letters, from the user
// dictionary and from the lists of the same length, one less and one more, ranked by edit
// distance; the lowest win, ties going to the candidate found first.

#include "Orthex.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace parlavox::spelling {

// Keeps one row of the distance table: row[k] is the distance between the first j characters of a
// and the first k of b. "cat" to "cut" is 1, "cat" to "cart" 1, "abc" to "" 3.
int Orthex::EditDistance(TextView a, TextView b)
{
    if (a.empty())
        return static_cast<int>(b.size());
    if (b.empty())
        return static_cast<int>(a.size());
    // thread_local, so repeated calls reuse one buffer without sharing it across threads.
    thread_local std::vector<int> row;
    row.resize(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t j = 1; j <= a.size(); ++j) {
        int diagonal = row[0]; // the row above, one column to the left
        row[0] = static_cast<int>(j);
        const char32_t aj = a[j - 1];
        for (std::size_t k = 1; k <= b.size(); ++k) {
            const int above = row[k];
            // Deletion comes from above, insertion from the left, and substitution or match from
            // the diagonal.
            row[k] = std::min({above + 1, row[k - 1] + 1, diagonal + (aj == b[k - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool Orthex::Orthex_isUppercase(TextView s)
{
    return !s.empty() && isUppercaseLetter(s.front());
}

void Orthex::addCandidate(TextView word, TextView candidate, bool capital)
{
    // Candidates are kept as offsets into one growing buffer rather than as views, because append
    // may reallocate it.
    const auto offset = static_cast<std::uint32_t>(m_candidateText.size());
    m_candidateText.append(candidate);
    // When the misspelled word starts with a capital, so does each candidate, and its score is
    // measured on that capitalised form.
    if (capital)
        m_candidateText[offset] = upperChar(m_candidateText[offset]);
    const TextView stored(m_candidateText.data() + offset, candidate.size());
    m_candidates.push_back({EditDistance(word, stored), offset, static_cast<std::uint32_t>(candidate.size())});
}

void Orthex::searchCandidates(TextView word, int tag)
{
    // The word is already in the dictionary's encoding; both affixes are n characters long and
    // lowered, as the lists are.
    const std::size_t n = affixLength(word.size());
    const Text prefix = lowered(word.substr(0, n));
    const Text suffix = lowered(word.substr(word.size() - n));
    const bool capital = Orthex_isUppercase(word);

    const WordList *startList = nullptr;
    const WordList *endList = nullptr;
    // The user dictionary serves as both start and end list; the numbered lists are split by the
    // letter range of the first or last character's code.
    if (tag == 0) {
        startList = endList = userWords();
        if (!startList)
            return;
    } else {
        const std::uint32_t first = m_encoding->code(lowerChar(word.front()));
        const std::uint32_t last = m_encoding->code(lowerChar(word.back()));
        startList = &OrthexDB->list(tag, letterRange(first), ListEnd::Start);
        endList = &OrthexDB->list(tag, letterRange(last), ListEnd::End);
    }
    // A word that matches both prefix and suffix is added twice; suggestFor drops the repeated
    // suggestion.
    m_hits.clear();
    startList->wordsWithPrefix(prefix, m_hits);
    for (std::uint32_t i : m_hits)
        addCandidate(word, startList->word(i), capital);
    m_hits.clear();
    endList->wordsWithSuffix(suffix, m_hits);
    for (std::uint32_t i : m_hits)
        addCandidate(word, endList->word(i), capital);
}

void Orthex::getSuggestionsSearchCriteria(TextView word, std::string_view tag)
{
    if (word.empty() || !OrthexDB)
        return;
    // Candidates are appended, never cleared here, so several criteria can be gathered before
    // initialSuggestions is read.
    Text held(word);
    m_encoding->holdInPlace(held);
    if (tag == "userWords") {
        searchCandidates(held, 0);
        return;
    }
    constexpr std::string_view letters = "letters_";
    if (tag.substr(0, letters.size()) != letters)
        return;
    const std::string_view number = tag.substr(letters.size());
    if (number == "15plus") {
        searchCandidates(held, kLastTag);
        return;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Only a whole number from 1 to kLastTag - 1 is taken: "letters_7" searches tag 7, while
    // "letters_7x", "letters_0" or a number at or above kLastTag searches nothing; the last tag is
    // reached only through "15plus".
    if (error == std::errc() && end == number.data() + number.size() && value >= 1 && value < kLastTag)
        searchCandidates(held, value);
}

void Orthex::getSuggestions(TextView word)
{
    if (word.empty() || !OrthexDB)
        return;
    Orthex_wordSuggestions.clear();
    m_candidates.clear();
    m_candidateText.clear();
    // The default is written back and stays for later calls.
    if (Orthex_maxSuggestions < 1)
        Orthex_maxSuggestions = 5;

    Text held(word);
    m_encoding->holdInPlace(held);
    // Elision is sought in the held word, so the beginning put back is in the same encoding as the
    // suggestions.
    const std::size_t prefix = elidedPrefixLength(held, m_elision);
    if (prefix == 0) {
        suggestFor(held);
        return;
    }
    // "l'éxé" searches "éxé", and each suggestion then gets "l'" back in front.
    suggestFor(TextView(held).substr(prefix));
    const TextView elided = TextView(held).substr(0, prefix);
    for (Text &suggestion : Orthex_wordSuggestions)
        suggestion.insert(0, elided);
}

void Orthex::suggestFor(TextView held)
{
    // Searched in order: the user dictionary, the word's length, one less (only above 2) and one
    // more (only below 15). A 7-letter word searches tags 7, 6 and 8; a 14-letter word 14, 13 and
    // kLastTag; a 15-letter word kLastTag and 14.
    const auto max = static_cast<std::size_t>(Orthex_maxSuggestions);
    const std::size_t length = held.size();
    searchCandidates(held, 0);
    searchCandidates(held, length < 15 ? static_cast<int>(length) : kLastTag);
    if (length > 2)
        searchCandidates(held, length < 15 ? static_cast<int>(length) - 1 : 14);
    if (length < 15)
        searchCandidates(held, length < 14 ? static_cast<int>(length) + 1 : kLastTag);
    if (m_candidates.empty())
        return;

    // The best 2 x max by score, ties in the order found; they leave the candidates.
    std::vector<std::uint32_t> order(m_candidates.size());
    std::iota(order.begin(), order.end(), 0u);
    // Twice max are taken so that duplicates can drop out and still leave max suggestions: with
    // max 5, up to 10 are read and 5 kept.
    const std::size_t taken = std::min(order.size(), 2 * max);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(taken), order.end(),
                      [this](std::uint32_t x, std::uint32_t y) {
                          const int sx = m_candidates[x].score, sy = m_candidates[y].score;
                          return sx != sy ? sx < sy : x < y;
                      });
    std::vector<bool> isTaken(m_candidates.size(), false);
    for (std::size_t i = 0; i < taken; ++i) {
        const Candidate &c = m_candidates[order[i]];
        isTaken[order[i]] = true;
        Text suggestion(m_candidateText.data() + c.offset, c.length);
        // A suggestion already listed (same letters, same case) keeps its first, better place.
        if (std::find(Orthex_wordSuggestions.begin(), Orthex_wordSuggestions.end(), suggestion) ==
            Orthex_wordSuggestions.end())
            Orthex_wordSuggestions.push_back(std::move(suggestion));
    }
    if (Orthex_wordSuggestions.size() > max)
        Orthex_wordSuggestions.resize(max);
    // The candidates not taken are compacted in place, still in the order found, for
    // initialSuggestions.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_candidates.size(); ++i)
        if (!isTaken[i])
            m_candidates[kept++] = m_candidates[i];
    m_candidates.resize(kept);
}

std::vector<Text> Orthex::initialSuggestions() const
{
    std::vector<Text> entries;
    entries.reserve(m_candidates.size());
    // Score first, then a tab and the word: "2\tcart".
    for (const Candidate &c : m_candidates) {
        const std::string score = std::to_string(c.score);
        Text entry(score.begin(), score.end());
        entry.push_back(U'\t');
        entry.append(m_candidateText.data() + c.offset, c.length);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace parlavox::spelling
