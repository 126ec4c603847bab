/*
 * Clipboard commands on any QPlainTextEdit: cut and paste check read-only themselves, while copy
 * and selectAll hand straight to the widget because neither edits the text.
 */
#include "editing/EditCommands.h"

#include "base/DisplayBreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace edit_commands {

void cut(QPlainTextEdit &text)
{
    QTextCursor selection = text.textCursor();
    if (!selection.hasSelection())
        return;
    text.copy();
    // Copying comes before the read-only check, so Cut on a read-only area still fills the
    // clipboard.
    if (text.isReadOnly())
        return;
    selection.removeSelectedText();
    text.setTextCursor(selection);
}

void copy(QPlainTextEdit &text)
{
    text.copy();
}

void paste(QPlainTextEdit &text)
{
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty() || text.isReadOnly())
        return;
    QTextCursor selection = text.textCursor();
    if (DisplayBreaks *breaks = DisplayBreaks::of(text.document()))
        breaks->insert(selection, clip); // long lines shown in pieces
    else
        selection.insertText(clip);
    // Setting the cursor back puts the caret after the inserted text.
    text.setTextCursor(selection);
}

void selectAll(QPlainTextEdit &text)
{
    text.selectAll();
}

} // namespace edit_commands
