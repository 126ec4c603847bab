#pragma once

#include "spelling/Utf.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <vector>

class QPlainTextEdit;

// A text area as the spell check sees it: its whole text as code points, as the engine counts
// characters, read once when its check begins. The text area itself counts UTF-16 units, so a
// character outside the Basic Multilingual Plane takes two of its positions; offsets are mapped
// here. The check walks from the last word to the first and changes the text only at and after
// the current word, so the mapping of every offset still to be visited stays valid.
class CheckedTextArea
{
public:
    CheckedTextArea() = default;
    explicit CheckedTextArea(QPlainTextEdit *area);

    QPlainTextEdit *area() const { return m_area; }
    // The text as it was when the check of this area began; line breaks are line feeds.
    const parlavox::spelling::Text &text() const { return m_text; }

    // The text area's position of the character at `offset` (zero-based, in code points).
    int position(int offset) const;
    // Selects `length` characters from `offset`.
    void select(int offset, int length);
    // A plain text area has one colour for all of its text: setting the selection's colour sets
    // that one. (The main window gives its own text colour back after every change.)
    void setSelectionTextColor(const QColor &color);
    // Replaces the selection by `text`.
    void setSelectedText(const QString &text);

private:
    QPointer<QPlainTextEdit> m_area;
    parlavox::spelling::Text m_text;
    std::vector<int> m_wide; // offsets, ascending, of the characters that take two UTF-16 units
};
