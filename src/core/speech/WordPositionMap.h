#pragma once

#include <QStringView>

namespace parlavox {

// Maps espeak-ng's text positions (code points counted from 1) to UTF-16 offsets (from 0) of the
// string that was spoken. Word events mostly arrive in order, so the map walks forward from the
// last answer and costs O(1) per event on average; an earlier position restarts the walk.
// A lone surrogate counts as one code point, as its UTF-8 replacement character does.
class WordPositionMap {
public:
    explicit WordPositionMap(QStringView text) : m_text(text) {}

    // The UTF-16 offset of the code point with 1-based index `codePoint`; clamped to the text.
    qsizetype utf16Offset(qsizetype codePoint);

    // The UTF-16 length of `codePoints` code points from `utf16Start`; clamped to the text.
    qsizetype utf16Length(qsizetype utf16Start, qsizetype codePoints) const;

private:
    QStringView m_text;
    qsizetype m_codePoint = 1; // the code point at m_offset, counted from 1
    qsizetype m_offset = 0;
};

} // namespace parlavox
