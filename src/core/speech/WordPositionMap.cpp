#include "WordPositionMap.h"

namespace parlavox {

namespace {

// UTF-16 units of the code point at `offset`: 2 for a whole surrogate pair, else 1.
qsizetype unitsAt(QStringView text, qsizetype offset)
{
    if (offset + 1 < text.size() && text[offset].isHighSurrogate() && text[offset + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

qsizetype WordPositionMap::utf16Offset(qsizetype codePoint)
{
    if (codePoint < 1)
        codePoint = 1;
    if (codePoint < m_codePoint) {
        m_codePoint = 1;
        m_offset = 0;
    }
    while (m_codePoint < codePoint && m_offset < m_text.size()) {
        m_offset += unitsAt(m_text, m_offset);
        ++m_codePoint;
    }
    return qMin(m_offset, m_text.size());
}

qsizetype WordPositionMap::utf16Length(qsizetype utf16Start, qsizetype codePoints) const
{
    qsizetype offset = qBound(qsizetype(0), utf16Start, m_text.size());
    for (qsizetype i = 0; i < codePoints && offset < m_text.size(); ++i)
        offset += unitsAt(m_text, offset);
    return offset - utf16Start;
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
