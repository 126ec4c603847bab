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

} // namespace parlavox
