/*
 * Builds and searches the in-memory word list. fromLines() packs the words end to end with a table
 * of starts, lower-cases the whole run at once, and builds the hash table that containsLowered()
 * probes. The prefix and suffix orders are index arrays kept in mutable members and sorted the
 * first time a search needs them. A list that is never searched by affix pays nothing for them.
 * memoryBytes() adds up capacities, so it counts what is allocated, those orders included once
 * built.
 */
#include "WordList.h"

#include "TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace parlavox::spelling {

namespace {

// UTF-8 with NUL written as C0 80, so that a NUL can end each word in one buffer.
void appendKey(TextView word, std::string &out)
{
    // Zero takes the two-byte branch and becomes C0 80, so the NUL after each key is the only zero
    // byte in m_keys.
    for (char32_t c : word) {
        if (c != 0 && c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out += toUtf8(TextView(&c, 1));
        }
    }
}

// Mixes in each byte by xor and then multiply over 64 bits, then folds the two halves into the 32
// bits a Slot holds.
std::uint32_t hashOf(std::string_view bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const char b : bytes) {
        h ^= static_cast<unsigned char>(b);
        h *= 1099511628211ull;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Compares the words read from their last character backwards.
bool backwardsLess(TextView a, TextView b)
{
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

TextView lastChars(TextView s, std::size_t n)
{
    // A word shorter than n is taken whole, so it never equals a suffix longer than itself.
    return n >= s.size() ? s : s.substr(s.size() - n);
}

} // namespace

WordList WordList::fromLines(TextView text, Lookup lookup)
{
    WordList list;
    list.m_text.reserve(text.size());
    // The leading 0 makes word i span [m_starts[i], m_starts[i + 1]), so size() is m_starts.size()
    // - 1.
    list.m_starts.push_back(0);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != U'\r' && text[end] != U'\n')
            ++end;
        if (end > i) {
            list.m_text.append(text.substr(i, end - i));
            list.m_starts.push_back(static_cast<std::uint32_t>(list.m_text.size()));
        }
        // A CRLF pair ends one line, not two, and a lone CR or LF ends one too; e.g. "a\r\n\r\nb"
        // gives "a" and "b".
        if (end < text.size() && text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n')
            ++end;
        i = end + 1;
    }
    // lowered() applies the simple one-for-one case mappings, so the offsets in m_starts hold for
    // m_lower too.
    list.m_lower = lowered(list.m_text);
    if (lookup == Lookup::Yes)
        list.buildTable();
    return list;
}

void WordList::buildTable()
{
    // The capacity is a power of two, at least 16 and at least 1.5 times the word count, so hash &
    // mask picks a slot and some slot is always free to end a probe; e.g. 100 words need 150,
    // which gives 256.
    std::size_t capacity = 16;
    while (capacity < size() + size() / 2)
        capacity *= 2;
    m_table.assign(capacity, Slot());
    m_keys.clear();
    const std::size_t mask = capacity - 1;
    std::string key;
    for (std::size_t i = 0; i < size(); ++i) {
        key.clear();
        appendKey(lowerWord(i), key);
        const std::uint32_t hash = hashOf(key);
        std::size_t slot = hash & mask;
        bool present = false;
        for (; m_table[slot].offset != kFree; slot = (slot + 1) & mask) {
            const Slot &s = m_table[slot];
            // The compare takes key.size() + 1 bytes, NUL included, so a stored key that merely
            // starts with this one does not match.
            if (s.hash == hash && m_keys.compare(s.offset, key.size() + 1, key.c_str(), key.size() + 1) == 0) {
                present = true; // the same word again: the first copy answers every lookup
                break;
            }
        }
        if (!present) {
            m_table[slot] = {hash, static_cast<std::uint32_t>(m_keys.size())};
            m_keys += key;
            m_keys.push_back('\0');
        }
    }
    m_keys.shrink_to_fit();
}

bool WordList::containsLowered(TextView lowerKey) const
{
    if (m_table.empty() || lowerKey.empty())
        return false;
    // One buffer per thread keeps the key's memory from one lookup to the next.
    thread_local std::string key;
    key.clear();
    appendKey(lowerKey, key);
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t slot = hash & mask; m_table[slot].offset != kFree; slot = (slot + 1) & mask) {
        const Slot &s = m_table[slot];
        // The size test keeps the read of the NUL after the key inside m_keys; the memcmp and that
        // NUL together require the stored key to be exactly this one.
        if (s.hash == hash && m_keys.size() - s.offset > key.size() &&
            std::memcmp(m_keys.data() + s.offset, key.data(), key.size()) == 0 && m_keys[s.offset + key.size()] == '\0')
            return true;
    }
    return false;
}

void WordList::wordsWithPrefix(TextView lowerPrefix, std::vector<std::uint32_t> &out) const
{
    if (size() == 0)
        return;
    if (m_byPrefix.empty()) {
        m_byPrefix.resize(size());
        for (std::size_t i = 0; i < size(); ++i)
            m_byPrefix[i] = static_cast<std::uint32_t>(i);
        // Sorted once, by the whole lower-cased word; stable_sort leaves equal words in stored
        // order.
        std::stable_sort(m_byPrefix.begin(), m_byPrefix.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return lowerWord(a) < lowerWord(b); });
    }
    const std::size_t n = lowerPrefix.size();
    // Words sorted in full are also sorted by their first n characters, so the matches are one run.
    const auto range = std::equal_range(
        m_byPrefix.begin(), m_byPrefix.end(), lowerPrefix,
        [this, n](const auto &x, const auto &y) {
            // equal_range calls this both as (index, prefix) and as (prefix, index), and the type
            // test picks the order; with prefix "ca", "c" compares whole and sorts before it,
            // while "cat" cut to "ca" matches.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::uint32_t>)
                return lowerWord(x).substr(0, n) < y;
            else
                return x < lowerWord(y).substr(0, n);
        });
    const std::size_t first = out.size();
    out.insert(out.end(), range.first, range.second);
    // Only the indexes added here are sorted back into stored order; whatever `out` held before
    // stays where it was.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void WordList::wordsWithSuffix(TextView lowerSuffix, std::vector<std::uint32_t> &out) const
{
    if (size() == 0)
        return;
    if (m_bySuffix.empty()) {
        m_bySuffix.resize(size());
        for (std::size_t i = 0; i < size(); ++i)
            m_bySuffix[i] = static_cast<std::uint32_t>(i);
        // Comparing from the end groups words that share an ending, as the prefix order groups
        // words that share a beginning.
        std::stable_sort(m_bySuffix.begin(), m_bySuffix.end(), [this](std::uint32_t a, std::uint32_t b) {
            return backwardsLess(lowerWord(a), lowerWord(b));
        });
    }
    const std::size_t n = lowerSuffix.size();
    const auto range = std::equal_range(
        m_bySuffix.begin(), m_bySuffix.end(), lowerSuffix,
        [this, n](const auto &x, const auto &y) {
            // Compares the last n characters, read backwards, with the suffix; e.g. for "ing",
            // "sing" cuts to "ing" and matches, while "sang" cuts to "ang" and sorts before it.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::uint32_t>)
                return backwardsLess(lastChars(lowerWord(x), n), y);
            else
                return backwardsLess(x, lastChars(lowerWord(y), n));
        });
    const std::size_t first = out.size();
    out.insert(out.end(), range.first, range.second);
    // As with prefixes, only the new indexes are put back in stored order.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::size_t WordList::memoryBytes() const
{
    return (m_text.capacity() + m_lower.capacity()) * sizeof(char32_t) + m_table.capacity() * sizeof(Slot) +
           m_keys.capacity() +
           (m_starts.capacity() + m_byPrefix.capacity() + m_bySuffix.capacity()) * sizeof(std::uint32_t);
}

} // namespace parlavox::spelling
