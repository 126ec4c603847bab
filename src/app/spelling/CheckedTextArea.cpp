/*
 * Reads a text area's UTF-16 text once as code points and records where each surrogate pair fell.
 * It then maps code-point offsets back to text-area positions so that words can be selected and
 * replaced. It works on a guarded pointer, so every edit does nothing once the area is gone.
 */
#include "CheckedTextArea.h"

#include "base/TextAreaText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

CheckedTextArea::CheckedTextArea(QPlainTextEdit *area) : m_area(area)
{
    const QString text = plainTextOf(area);
    m_text.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A pair counts only when a high surrogate is directly followed by a low one. m_wide
        // receives the code-point offset, so it stays ascending.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            m_wide.push_back(static_cast<int>(m_text.size()));
            m_text.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            // A lone surrogate stays one character, as it is one position of the text area.
            m_text.push_back(c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode()));
        }
    }
}

int CheckedTextArea::position(int offset) const
{
    // lower_bound counts the wide characters strictly before offset. With m_wide {2, 5}, offset 5
    // finds one of them and maps to 6, while offset 6 finds both and maps to 8.
    const auto before = std::lower_bound(m_wide.begin(), m_wide.end(), offset) - m_wide.begin();
    return offset + static_cast<int>(before);
}

void CheckedTextArea::select(int offset, int length)
{
    if (!m_area)
        return;
    QTextCursor cursor(m_area->document());
    // characterCount includes the closing paragraph separator, so the last position a cursor may
    // take is one less. The clamps keep offsets beyond the current text inside the document.
    const int end = m_area->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position(offset), 0, end));
    // The anchor stays at the start, so the cursor ends up selecting the whole range.
    cursor.setPosition(std::clamp(position(offset + length), 0, end), QTextCursor::KeepAnchor);
    m_area->setTextCursor(cursor);
}

void CheckedTextArea::setSelectionTextColor(const QColor &color)
{
    if (!m_area)
        return;
    // Changing the Text role of the widget's palette recolours all of its text.
    QPalette palette = m_area->palette();
    palette.setColor(QPalette::Text, color);
    m_area->setPalette(palette);
}

void CheckedTextArea::setSelectedText(const QString &text)
{
    if (!m_area)
        return;
    // Inserts over the current selection; replaceWord calls select first so the selection is the
    // word.
    QTextCursor cursor = m_area->textCursor();
    cursor.insertText(text);
    m_area->setTextCursor(cursor);
}
