#pragma once

#include <QString>

namespace parlavox::importing {

// Thrown inside the importers when a file cannot become text; `reason` completes the sentence
// "<file> cannot be opened: ..." and names no file itself.
struct ImportFailure {
    QString reason;
};

// Thrown inside the importers when the person cancelled; never leaves importDocument.
struct ImportCancelled {};

} // namespace parlavox::importing
