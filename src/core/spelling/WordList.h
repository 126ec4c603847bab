#pragma once

#include "Utf.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace parlavox::spelling {

// One word list held in memory: its words in stored order, each also lower-cased, with a hash
// table for lookups that ignore case and, built on first use, orders for prefix and suffix
// searches. Equivalent to reading the list line by line from the start, without the reading.
class WordList
{
public:
    WordList() = default;

    // The lines of `text`, which end with a carriage return, a line feed, or both. Empty lines
    // are dropped: no lookup or search can match them. Without Lookup::Yes, containsLowered()
    // finds nothing (end lists are only searched by suffix, and need no table).
    enum class Lookup : bool { No, Yes };
    static WordList fromLines(TextView text, Lookup lookup = Lookup::Yes);

    std::size_t size() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    TextView word(std::size_t i) const { return slice(m_text, i); }
    TextView lowerWord(std::size_t i) const { return slice(m_lower, i); }

    // Whether some word, lower-cased, equals `lowerKey`.
    bool containsLowered(TextView lowerKey) const;

    // Appends to `out`, in stored order, the index of every word whose first (last)
    // `affix.size()` characters, lower-cased, equal `affix`.
    void wordsWithPrefix(TextView lowerPrefix, std::vector<std::uint32_t> &out) const;
    void wordsWithSuffix(TextView lowerSuffix, std::vector<std::uint32_t> &out) const;

    std::size_t memoryBytes() const;

private:
    TextView slice(const Text &from, std::size_t i) const
    {
        return TextView(from.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
    }
    void buildTable();

    Text m_text;                        // the words one after another, as stored
    Text m_lower;                       // the same, lower-cased
    std::vector<std::uint32_t> m_starts; // word i is [m_starts[i], m_starts[i + 1])
    // Open addressing over the distinct lower-cased words, kept compact for the cache: each
    // word once more in m_keys as UTF-8 with a NUL after it (a NUL inside a word is written as
    // C0 80, so it cannot end one), and a slot holding its hash and its place there. A probe
    // touches the letters only when the hashes agree.
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t offset = kFree;
    };
    static constexpr std::uint32_t kFree = 0xFFFFFFFF;
    std::string m_keys;
    std::vector<Slot> m_table;
    mutable std::vector<std::uint32_t> m_byPrefix; // indexes sorted by lower-cased word
    mutable std::vector<std::uint32_t> m_bySuffix; // indexes sorted by lower-cased word read backwards
};

} // namespace parlavox::spelling
