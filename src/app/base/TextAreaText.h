#pragma once

#include <QString>

class QPlainTextEdit;

// The whole text of a plain text area, line breaks as line feeds, every character kept (no-break
// spaces too, which toPlainText would make blanks), and blanks that are shown as line breaks
// (DisplayBreaks) given back.
QString plainTextOf(const QPlainTextEdit *area);
// Leaves the caret of `area` where its selection starts; nothing when there is no selection.
void collapseSelection(QPlainTextEdit *area);
