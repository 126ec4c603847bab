/*
 * Picks where the next piece ends by scanning back from the unit limit, trying cut points in order
 * of preference.
 */
#include "TextPieces.h"

namespace parlavox {

namespace {

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u':';
}

} // namespace

TextPiece nextTextPiece(QStringView text, qsizetype start, qsizetype maxUnits)
{
    const qsizetype size = text.size();
    if (size - start <= maxUnits)
        return {start, size, true};
    const qsizetype limit = start + maxUnits;
    const qsizetype half = start + maxUnits / 2;

    // Line breaks are sought only down to the midpoint, so a piece cut there is at least half
    // full. E.g. start 0 and maxUnits 4096 search from 4095 down to 2048.
    for (qsizetype i = limit - 1; i >= half; --i) {
        if (text[i] == u'\n' || text[i] == u'\r')
            return {start, i + 1, true};
    }
    for (qsizetype i = limit - 1; i > half; --i) {
        if (text[i].isSpace() && endsSentence(text[i - 1]))
            return {start, i + 1, true};
    }
    for (qsizetype i = limit - 1; i > start; --i) {
        if (text[i].isSpace())
            return {start, i + 1, false};
    }
    // One word longer than a piece: cut after the next blank, or at the limit when none follows soon.
    for (qsizetype i = limit; i < size && i < limit + maxUnits; ++i) {
        if (text[i].isSpace())
            return {start, i + 1, false};
    }
    qsizetype end = limit;
    // end equals limit, which lies inside the text here. A high surrogate followed by a low one is
    // kept whole by growing the piece by one unit.
    if (text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        ++end;
    return {start, end, false};
}

} // namespace parlavox
