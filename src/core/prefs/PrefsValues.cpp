/*
 * Converts each of the nine preference values between its line of text and its typed field:
 * reading is lenient, and writing always uses one fixed form. prefsFromLines applies the per-field
 * readers (numberValue, isTrue, colorValue) to the lines the file layer delivers, in file order.
 * prefsFileContent writes the fields back in that same order, one per line. The voice and
 * highlight helpers map stored text onto rows of lists.
 */
#include "prefs/PrefsValues.h"

#include <QStringBuilder>

namespace parlavox::prefs {

namespace {

// Only space and tab count as blanks before a number; any other leading whitespace stops the
// reading, and the result is 0.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Returns the value of one ASCII hexadecimal digit in either case, or -1 for any other character,
// including non-ASCII digits.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Each CR and each LF becomes its own blank, so a CR LF pair turns into two blanks.
QString oneLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

int numberValue(QStringView text)
{
    // Far above every slider's maximum, far below INT_MAX: the sliders clamp it either way.
    constexpr qint64 kCeiling = 1'000'000'000;
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The value is at most kCeiling before it is multiplied, so each step fits in qint64;
    // "99999999999" reads as 1,000,000,000, and "  -2.5" reads as -2 because the '.' ends the
    // digit loop.
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(kCeiling, value * 10 + (text[i].unicode() - u'0'));
    // Any fraction is cut off: truncation toward zero.
    return static_cast<int>(negative ? -value : value);
}

std::optional<std::uint32_t> colorValue(QStringView text)
{
    text = text.trimmed();
    // After trimming, "&h" alone fails the length test, so at least one digit is required; "&h12"
    // gives 0x000012.
    if (text.size() < 3 || !text.startsWith(u"&h", Qt::CaseInsensitive))
        return std::nullopt;
    std::uint32_t value = 0;
    for (QChar c : text.mid(2)) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Only the lowest 24 bits count, so older digits may fall off the top.
        value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFFFF;
    }
    return value;
}

QString colorText(std::uint32_t rgb)
{
    // Bits above 24 are dropped, then the number is written in upper-case hex padded to six
    // digits: 0xE6 gives "&h0000E6".
    return QStringLiteral("&h") % QString::number(rgb & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0');
}

bool isTrue(QStringView text)
{
    return text.compare(u"True", Qt::CaseInsensitive) == 0;
}

int highlightRow(QStringView text)
{
    // Rows are tried in order with case ignored, so "highlight text" selects row 0.
    for (int row = 0; row < int(kHighlightModes.size()); ++row)
        if (text.compare(QLatin1String(kHighlightModes[row]), Qt::CaseInsensitive) == 0)
            return row;
    return kHighlightFallbackRow;
}

int matchingVoiceRow(const QStringList &rows, QStringView name)
{
    if (rows.isEmpty())
        return -1;
    for (int row = int(rows.size()) - 1; row >= 0; --row)
        if (QStringView(rows[row]).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return 0;
}

Prefs prefsFromLines(const PrefsLines &lines)
{
    Prefs prefs;
    // A line that could not be read leaves the field at the default Prefs was built with. The
    // voice, language and highlight text are taken verbatim, even when empty.
    if (lines[0])
        prefs.fontSize = numberValue(*lines[0]);
    if (lines[1])
        prefs.talkSpeed = numberValue(*lines[1]);
    if (lines[2])
        prefs.voice = *lines[2];
    if (lines[3])
        prefs.bold = isTrue(*lines[3]);
    // An unparsable colour falls back to the field's current value, which at this point is still
    // its default.
    if (lines[4])
        prefs.windowColor = colorValue(*lines[4]).value_or(prefs.windowColor);
    if (lines[5])
        prefs.textColor = colorValue(*lines[5]).value_or(prefs.textColor);
    if (lines[6])
        prefs.textBackColor = colorValue(*lines[6]).value_or(prefs.textBackColor);
    if (lines[7])
        prefs.language = *lines[7];
    if (lines[8])
        prefs.highlightMode = *lines[8];
    return prefs;
}

QByteArray prefsFileContent(const Prefs &prefs)
{
    // Numbers are written as held, with no clamping; bold is written as "True" or "False", which
    // isTrue reads back.
    const QString text = QString::number(prefs.fontSize) % u'\n'
                         % QString::number(prefs.talkSpeed) % u'\n'
                         % oneLine(prefs.voice) % u'\n'
                         % (prefs.bold ? QStringLiteral("True") : QStringLiteral("False")) % u'\n'
                         % colorText(prefs.windowColor) % u'\n'
                         % colorText(prefs.textColor) % u'\n'
                         % colorText(prefs.textBackColor) % u'\n'
                         % oneLine(prefs.language) % u'\n'
                         % oneLine(prefs.highlightMode) % u'\n';
    return text.toUtf8();
}

QByteArray defaultPrefsFileContent()
{
    // Built from fixed bytes, not from a Prefs. The first eight lines hold the same values as a
    // default-constructed Prefs; the ninth names the first highlight row.
    return QByteArrayLiteral("25\n150\nAlex\nFalse\n&hE6E6E6\n&h000000\n&hFFFFFF\nUS\n"
                             "Highlight Text\nHighlight Text & Scroll\n");
}

} // namespace parlavox::prefs
