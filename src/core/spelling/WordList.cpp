#include "WordList.h"

#include "TextEncoding.h"

#include <algorithm>
#include <type_traits>

namespace parlavox::spelling {

namespace {

std::uint64_t hashOf(TextView s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (char32_t c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

// Compares the words read from their last character backwards.
bool backwardsLess(TextView a, TextView b)
{
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

TextView lastChars(TextView s, std::size_t n)
{
    return n >= s.size() ? s : s.substr(s.size() - n);
}

} // namespace

WordList WordList::fromLines(TextView text)
{
    WordList list;
    list.m_text.reserve(text.size());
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
        if (end < text.size() && text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n')
            ++end;
        i = end + 1;
    }
    list.m_lower = lowered(list.m_text);
    list.buildTable();
    return list;
}

void WordList::buildTable()
{
    std::size_t capacity = 16;
    while (capacity < size() * 2)
        capacity *= 2;
    m_table.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < size(); ++i) {
        std::size_t slot = hashOf(lowerWord(i)) & mask;
        while (m_table[slot] != 0) {
            if (lowerWord(m_table[slot] - 1) == lowerWord(i))
                break; // the same word again: the first copy answers every lookup
            slot = (slot + 1) & mask;
        }
        if (m_table[slot] == 0)
            m_table[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

bool WordList::containsLowered(TextView lowerKey) const
{
    if (m_table.empty())
        return false;
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t slot = hashOf(lowerKey) & mask; m_table[slot] != 0; slot = (slot + 1) & mask)
        if (lowerWord(m_table[slot] - 1) == lowerKey)
            return true;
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
        std::stable_sort(m_byPrefix.begin(), m_byPrefix.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return lowerWord(a) < lowerWord(b); });
    }
    const std::size_t n = lowerPrefix.size();
    // Words sorted in full are also sorted by their first n characters, so the matches are one run.
    const auto range = std::equal_range(
        m_byPrefix.begin(), m_byPrefix.end(), lowerPrefix,
        [this, n](const auto &x, const auto &y) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::uint32_t>)
                return lowerWord(x).substr(0, n) < y;
            else
                return x < lowerWord(y).substr(0, n);
        });
    const std::size_t first = out.size();
    out.insert(out.end(), range.first, range.second);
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
        std::stable_sort(m_bySuffix.begin(), m_bySuffix.end(), [this](std::uint32_t a, std::uint32_t b) {
            return backwardsLess(lowerWord(a), lowerWord(b));
        });
    }
    const std::size_t n = lowerSuffix.size();
    const auto range = std::equal_range(
        m_bySuffix.begin(), m_bySuffix.end(), lowerSuffix,
        [this, n](const auto &x, const auto &y) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::uint32_t>)
                return backwardsLess(lastChars(lowerWord(x), n), y);
            else
                return backwardsLess(x, lastChars(lowerWord(y), n));
        });
    const std::size_t first = out.size();
    out.insert(out.end(), range.first, range.second);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::size_t WordList::memoryBytes() const
{
    return (m_text.capacity() + m_lower.capacity()) * sizeof(char32_t) +
           (m_starts.capacity() + m_table.capacity() + m_byPrefix.capacity() + m_bySuffix.capacity()) *
               sizeof(std::uint32_t);
}

} // namespace parlavox::spelling
