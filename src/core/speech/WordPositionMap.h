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

// A word's range in UTF-16 units of the spoken text.
struct WordRange {
    qsizetype position = 0;
    qsizetype length = 0;
};

// Mends the word ranges espeak-ng reports for words it reads as several (an emoji as "grinning
// face", "déjà vu" as a phrase): a range that starts in blanks repeats the word before it, one
// that starts inside the word before moves on to the word after that. `previous` has length 0
// before the first word.
WordRange mendedWordRange(QStringView text, WordRange previous, WordRange reported);

} // namespace parlavox
