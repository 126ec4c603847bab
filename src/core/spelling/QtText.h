#pragma once

// Between Qt's strings and the engine's texts. A text area counts positions in UTF-16 units,
// the engine in characters (code points): a character outside the BMP is two units there and
// one here, so offsets go through utf16Position() on their way to the text area.

#include "Utf.h"

#include <QString>

namespace parlavox::spelling {

Text toText(const QString &s);
QString toQString(TextView text);
// The UTF-16 position in `s` of the character at code-point offset `offset` (clamped to the end).
qsizetype utf16Position(const QString &s, qsizetype offset);

} // namespace parlavox::spelling
