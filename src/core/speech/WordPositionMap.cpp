#include "WordPositionMap.h"

#include "Utf16.h"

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

WordRange mendedWordRange(QStringView text, WordRange previous, WordRange reported)
{
    const qsizetype size = text.size();
    const qsizetype start = qBound(qsizetype(0), reported.position, size);
    const bool hasPrevious = previous.length > 0;
    const qsizetype previousEnd = previous.position + previous.length;
    if (start < size && text[start].isSpace() && hasPrevious)
        return previous;

    qsizetype from = -1;
    if (start < size && text[start].isSpace())
        from = start; // no word before: the next word it is
    else if (hasPrevious && start > previous.position && start < previousEnd)
        from = previousEnd;
    if (from < 0)
        return {start, qMin(reported.length, size - start)};

    while (from < size && text[from].isSpace())
        ++from;
    qsizetype end = from;
    while (end < size && !text[end].isSpace())
        ++end;
    if (from == end && hasPrevious)
        return previous;
    return {from, end - from};
}

} // namespace parlavox
