#pragma once

// Walking a UTF-16 string by code points. The synthesizer reports positions in code points and
// the spelling engine counts characters as code points, while Qt's strings and text areas count
// UTF-16 units: a character outside the BMP is one code point and two units. A lone surrogate
// counts as one code point.

#include <QStringView>

namespace parlavox {

// UTF-16 units of the code point at `offset` (which must lie in `text`): 2 for a whole surrogate
// pair, else 1.
inline qsizetype utf16UnitsAt(QStringView text, qsizetype offset)
{
    return (offset + 1 < text.size() && text[offset].isHighSurrogate() && text[offset + 1].isLowSurrogate()) ? 2 : 1;
}

// The UTF-16 offset `codePoints` code points after the offset `from`, clamped to the end of `text`.
inline qsizetype utf16Advance(QStringView text, qsizetype from, qsizetype codePoints)
{
    qsizetype offset = from;
    for (; codePoints > 0 && offset < text.size(); --codePoints)
        offset += utf16UnitsAt(text, offset);
    return offset;
}

} // namespace parlavox
