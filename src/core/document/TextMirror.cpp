/*
 * Keeps a gap buffer of UTF-16 units: m_chars holds the text before the gap, unused slots, then
 * the text after it. Reads map a position at or past m_gapStart by adding the gap's width. replace
 * moves the gap to the edit, swallows the removed characters by advancing m_gapEnd, grows the gap
 * if the insert needs more room, and copies the insert into the gap's start.
 */
#include "document/TextMirror.h"

#include <algorithm>
#include <cassert>
#include <cstring>

TextMirror::TextMirror(QStringView text)
{
    assign(text);
}

void TextMirror::assign(QStringView text)
{
    // The first gap is a sixteenth of the text, at least 64 units: 1600 characters give a
    // 1700-unit vector with the gap at 1600..1700.
    const size_t slack = std::max<size_t>(64, size_t(text.size()) / 16);
    m_chars.assign(size_t(text.size()) + slack, u'\0');
    std::copy(text.utf16(), text.utf16() + text.size(), m_chars.begin());
    m_gapStart = size_t(text.size());
    m_gapEnd = m_chars.size();
}

char16_t TextMirror::at(qsizetype position) const
{
    const auto p = size_t(position);
    // With the gap at 10..74, position 10 reads m_chars[74].
    return p < m_gapStart ? m_chars[p] : m_chars[p + gapSize()];
}

QString TextMirror::mid(qsizetype position, qsizetype length) const
{
    assert(position >= 0 && length >= 0 && position + length <= size());
    QString out(length, Qt::Uninitialized);
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    const size_t begin = size_t(position);
    const size_t end = begin + size_t(length);
    // The part before the gap, then the part after it.
    if (begin < m_gapStart) {
        const size_t stop = std::min(end, m_gapStart);
        dst = std::copy(m_chars.data() + begin, m_chars.data() + stop, dst);
    }
    // The part after the gap is read shifted by the gap's width, starting at the gap itself when
    // `begin` lies before it.
    if (end > m_gapStart) {
        const size_t from = std::max(begin, m_gapStart) + gapSize();
        std::copy(m_chars.data() + from, m_chars.data() + end + gapSize(), dst);
    }
    return out;
}

bool TextMirror::matches(qsizetype position, QStringView text) const
{
    // An out-of-range span answers false instead of asserting as mid does.
    if (position < 0 || position + text.size() > size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (at(position + i) != text[i])
            return false;
    return true;
}

QString TextMirror::toString() const
{
    return mid(0, size());
}

void TextMirror::moveGapTo(size_t position)
{
    // Moving left, the `count` units just before the gap go to just before its end; moving right,
    // the units just after it go to its start. Only the distance travelled is copied, and memmove
    // allows the ranges to overlap.
    if (position < m_gapStart) {
        const size_t count = m_gapStart - position;
        std::memmove(m_chars.data() + m_gapEnd - count, m_chars.data() + position, count * sizeof(char16_t));
        m_gapStart -= count;
        m_gapEnd -= count;
    } else if (position > m_gapStart) {
        const size_t count = position - m_gapStart;
        std::memmove(m_chars.data() + m_gapStart, m_chars.data() + m_gapEnd, count * sizeof(char16_t));
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void TextMirror::reserveGap(size_t needed)
{
    if (gapSize() >= needed)
        return;
    const size_t textSize = size_t(size());
    // Grows to the needed room plus the usual slack. The text after the gap goes to the end of the
    // new vector, so m_gapEnd still marks where it starts.
    const size_t newGap = needed + std::max<size_t>(64, textSize / 16);
    std::vector<char16_t> grown(textSize + newGap);
    std::copy(m_chars.begin(), m_chars.begin() + m_gapStart, grown.begin());
    const size_t after = m_chars.size() - m_gapEnd;
    std::copy(m_chars.begin() + m_gapEnd, m_chars.end(), grown.end() - after);
    m_gapEnd = grown.size() - after;
    m_chars = std::move(grown);
}

void TextMirror::replace(qsizetype position, qsizetype removed, QStringView inserted)
{
    assert(position >= 0 && removed >= 0 && position + removed <= size());
    moveGapTo(size_t(position));
    // Once the gap is at `position`, the removed characters sit right after it, so widening the
    // gap deletes them without copying.
    m_gapEnd += size_t(removed);
    reserveGap(size_t(inserted.size()));
    std::copy(inserted.utf16(), inserted.utf16() + inserted.size(), m_chars.data() + m_gapStart);
    m_gapStart += size_t(inserted.size());
}
