#pragma once

#include <QStringView>

namespace parlavox {

// Long texts go to espeak-ng piece by piece, so that speech starts at once whatever the length of
// the text and only one piece at a time is held in UTF-8.
struct TextPiece {
    qsizetype start = 0; // UTF-16 offsets into the whole text
    qsizetype end = 0;
    bool endsClause = false; // ends at a line break or after a sentence: espeak-ng adds its pause
};

// The piece that begins at `start`: at most `maxUnits` UTF-16 units (more only when one word is
// longer), ending after the last line break in its second half, else after the last sentence
// end, else after the last blank. Never splits a surrogate pair.
TextPiece nextTextPiece(QStringView text, qsizetype start, qsizetype maxUnits = 4096);

} // namespace parlavox
