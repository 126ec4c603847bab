/*
 * Collects imported words into lines for listening. Text gathers in m_line, endLine cleans it with
 * listenerLine and emits it, and emitLine joins the lines with single line feeds and at most one
 * blank line between them. An aside interrupts a paragraph: the words before it wait in
 * m_outerLines, and its own lines wait in m_asideLines until the surrounding paragraph ends.
 */
#include "ListenerText.h"

#include <utility>

namespace parlavox::importing {

namespace {

// The Latin ligatures of the Alphabetic Presentation Forms block, U+FB00..U+FB06.
const char16_t *ligature(char16_t c)
{
    switch (c) {
    case 0xFB00: return u"ff";
    case 0xFB01: return u"fi";
    case 0xFB02: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    case 0xFB05: return u"st"; // long s with t
    case 0xFB06: return u"st";
    default: return nullptr;
    }
}

bool isSpace(char16_t c)
{
    switch (c) {
    case u' ': case u'\t': case u'\n': case u'\r': case u'\f': case u'\v':
    case 0x00A0: // no-break space
    case 0x2028: case 0x2029: // line and paragraph separators
    case 0x202F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A; // the typographic spaces
    }
}

bool isDropped(char16_t c)
{
    switch (c) {
    case 0x00AD: // soft hyphen
    case 0x200B: // zero-width space
    case 0x2060: // word joiner
    case 0xFEFF: // byte-order mark / zero-width no-break space
    case 0xFFFC: // object replacement (a picture's place)
        return true;
    default:
        return c < 0x20; // other control characters
    }
}

} // namespace

QString listenerLine(QStringView raw)
{
    QString line;
    line.reserve(raw.size());
    bool spacePending = false;
    for (const QChar qc : raw) {
        const char16_t c = qc.unicode();
        // Tested before isDropped, so tab, line feed and the other control characters in isSpace
        // separate words instead of vanishing.
        if (isSpace(c)) {
            spacePending = !line.isEmpty();
            continue;
        }
        if (isDropped(c))
            continue;
        if (spacePending) {
            line += u' ';
            spacePending = false;
        }
        if (const char16_t *spelt = ligature(c))
            line += QStringView(spelt);
        else
            line += qc;
    }
    return line;
}

void ListenerText::addText(QStringView text)
{
    m_line += text;
}

void ListenerText::endLine()
{
    const QString line = listenerLine(m_line);
    m_line.clear();
    if (!line.isEmpty())
        emitLine(line);
}

void ListenerText::endParagraph()
{
    endLine();
    if (m_asideDepth == 0 && !m_asideLines.isEmpty()) {
        const QStringList waiting = std::exchange(m_asideLines, {});
        for (const QString &line : waiting)
            emitLine(line);
    }
}

void ListenerText::addLines(const QString &lines)
{
    endParagraph();
    for (const QStringView line : QStringView(lines).split(u'\n', Qt::SkipEmptyParts))
        emitLine(line.toString());
}

void ListenerText::blankLine()
{
    endParagraph();
    if (m_asideDepth == 0)
        m_blankPending = true;
}

void ListenerText::beginAside()
{
    // The words of the paragraph around the aside wait in m_outerLines; the aside starts afresh.
    m_outerLines.append(std::exchange(m_line, {}));
    ++m_asideDepth;
}

// E.g. "Before ", then an aside "note", then "after." and endParagraph give the line "Before
// after." followed by "note".
void ListenerText::endAside()
{
    if (m_asideDepth == 0)
        return;
    endLine();
    --m_asideDepth;
    // The added space keeps the resumed words apart from the earlier ones; listenerLine collapses
    // the double space later.
    m_line = m_outerLines.takeLast() + u' ';
}

void ListenerText::emitLine(const QString &line)
{
    if (m_asideDepth > 0) {
        m_asideLines.append(line);
        return;
    }
    if (m_lines > 0) {
        m_out += u'\n';
        // m_blankPending is cleared after every line, so repeated blankLine calls still give one
        // blank line, and none comes before the first line.
        if (m_blankPending)
            m_out += u'\n';
    }
    m_blankPending = false;
    m_out += line;
    ++m_lines;
}

QString ListenerText::take()
{
    // Closes any open aside so that its lines are still written.
    while (m_asideDepth > 0)
        endAside();
    endParagraph();
    m_blankPending = false;
    m_lines = 0;
    return std::exchange(m_out, {});
}

} // namespace parlavox::importing
