/*
 * Reads a plain text area's whole text with line feeds and restored blanks, and collapses its
 * selection to its start.
 */
#include "base/TextAreaText.h"

#include "base/DisplayBreaks.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

QString plainTextOf(const QPlainTextEdit *area)
{
    // Each paragraph separator of the raw text is one line break.
    QString text = area->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    restoreBlanks(area->document(), text);
    return text;
}

void collapseSelection(QPlainTextEdit *area)
{
    QTextCursor cursor = area->textCursor();
    if (!cursor.hasSelection())
        return;
    // Setting a single position moves the anchor too, so the selection is dropped.
    cursor.setPosition(cursor.selectionStart());
    area->setTextCursor(cursor);
}
