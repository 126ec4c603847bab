#pragma once

class QPlainTextEdit;

// The clipboard commands on a text area, whichever control has the focus. While the area is
// read-only (the text is being read aloud) they change nothing in it: the spoken words are
// highlighted by their offsets, which an edit would shift. Cut then only copies.
namespace edit_commands {

void cut(QPlainTextEdit &text);
void copy(QPlainTextEdit &text);
void paste(QPlainTextEdit &text);
void selectAll(QPlainTextEdit &text);

} // namespace edit_commands
