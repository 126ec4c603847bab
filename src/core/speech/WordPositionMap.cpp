#include "WordPositionMap.h"

#include "Utf16.h"
#include <algorithm>

namespace parlavox {

qsizetype WordPositionMap::utf16Offset(qsizetype codePoint)
{
    if (codePoint < 1)
        codePoint = 1;
    if (codePoint < m_codePoint) {
        m_codePoint = 1;
        m_offset = 0;
    }
    while (m_codePoint < codePoint && m_offset < m_text.size()) {
        m_offset += utf16UnitsAt(m_text, m_offset);
        ++m_codePoint;
    }
    return qMin(m_offset, m_text.size());
}

qsizetype WordPositionMap::utf16Length(qsizetype utf16Start, qsizetype codePoints) const
{
    return utf16Advance(m_text, qBound(qsizetype(0), utf16Start, m_text.size()), codePoints) - utf16Start;
}

namespace {

// Blanks, line ends and control characters part words.
bool isGap(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// The word within the run [start, end): without its leading and trailing punctuation; empty
// when the run is punctuation alone.
WordRange trimmedWord(QStringView text, qsizetype start, qsizetype end)
{
    qsizetype from = start;
    qsizetype to = end;
    while (from < to && text[from].isPunct())
        ++from;
    while (to > from && text[to - 1].isPunct())
        --to;
    return {from, to - from};
}

} // namespace

void SpokenWordAligner::giveUpTo(qsizetype end, int64_t sample, bool lastAtSample, std::vector<TimedWord> &out)
{
    std::vector<WordRange> words;
    qsizetype at = m_next;
    while (at < end) {
        while (at < end && isGap(m_text[at]))
            ++at;
        const qsizetype start = at;
        while (at < m_text.size() && !isGap(m_text[at]))
            ++at;
        if (at > start) {
            const WordRange word = trimmedWord(m_text, start, at);
            if (word.length > 0)
                words.push_back(word);
        }
    }
    m_next = std::max(m_next, at);
    if (words.empty())
        return;
    // The words before the last belong to the group of the previous event: they share its time.
    const size_t shared = lastAtSample ? words.size() - 1 : words.size();
    const int64_t from = m_given ? m_lastSample : sample;
    for (size_t i = 0; i < words.size(); ++i) {
        int64_t t = sample;
        if (i < shared)
            t = from + (sample - from) * static_cast<int64_t>(i + 1) / static_cast<int64_t>(shared + 1);
        out.push_back({words[i], std::max(t, from)});
    }
}

void SpokenWordAligner::event(qsizetype position, int64_t sample, std::vector<TimedWord> &out)
{
    const qsizetype size = m_text.size();
    qsizetype p = std::clamp(position, qsizetype(0), size);
    if (p < size && !isGap(m_text[p])) {
        // Inside a run: back to its start, never into words already given.
        while (p > m_next && !isGap(m_text[p - 1]))
            --p;
    } else {
        if (m_given)
            return; // the blanks after a word: the rest of that word's sound
        while (p < size && isGap(m_text[p]))
            ++p;
    }
    if (p >= size)
        return;
    qsizetype end = p;
    while (end < size && !isGap(m_text[end]))
        ++end;
    if (end <= m_next)
        return; // a word already given
    const size_t before = out.size();
    giveUpTo(end, sample, true, out);
    if (out.size() > before) {
        m_given = true;
        m_lastSample = sample;
    }
}

void SpokenWordAligner::finish(int64_t sample, std::vector<TimedWord> &out)
{
    giveUpTo(m_text.size(), sample, false, out);
}

} // namespace parlavox
