/*
 * Converts between Qt's UTF-16 strings and the engine's code-point texts; an unpaired surrogate
 * becomes U+FFFD, so such a string does not come back unchanged.
 */
#include "QtText.h"

#include "Utf16.h"

namespace parlavox::spelling {

Text toText(const QString &s)
{
    Text out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A valid pair becomes one character, so the text can be shorter than the QString.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, s.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.isSurrogate() ? U'\uFFFD' : c.unicode());
        }
    }
    return out;
}

QString toQString(TextView text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

qsizetype utf16Position(const QString &s, qsizetype offset)
{
    return utf16Advance(s, 0, offset);
}

} // namespace parlavox::spelling
