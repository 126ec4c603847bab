#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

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

// A word of the text and the sample from which it is heard.
struct TimedWord {
    WordRange range;
    int64_t sample = 0;
};

// Turns espeak-ng's word events over one piece of text into the text's own words, each once, in
// text order. A word is a run of characters between blanks, without the punctuation at its ends,
// so numbers, dates, joined emoji and long words are whole. espeak-ng reports one event for some
// groups ("at once", "on the") and several for a number or an emoji: the words an event passes
// over share the time from the event before to this one; events inside a word already given, or
// in the blanks after it, add nothing; an event never moves the words backwards.
class SpokenWordAligner {
public:
    explicit SpokenWordAligner(QStringView text) : m_text(text) {}

    // An event at UTF-16 offset `position`, heard from `sample`: appends the words now due.
    void event(qsizetype position, int64_t sample, std::vector<TimedWord> &out);
    // The piece's sound ends at `sample`: appends the words no event named.
    void finish(int64_t sample, std::vector<TimedWord> &out);

private:
    void giveUpTo(qsizetype end, int64_t sample, bool lastAtSample, std::vector<TimedWord> &out);

    QStringView m_text;
    qsizetype m_next = 0;     // words from here on are still due
    bool m_given = false;     // an event has given a word
    int64_t m_lastSample = 0; // the sample of the last event that gave a word
};

} // namespace parlavox
