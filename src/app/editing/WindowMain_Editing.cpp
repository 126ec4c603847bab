// Editing in the main window: key presses and changes of the text, undo, the clipboard,
// font size and bold.

#include "shell/MemoField.h"
#include "shell/WindowMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

bool WindowMain::EditFieldMemo_KeyDown(QKeyEvent *key)
{
    // A modifier key alone is part of the key press it modifies, not a key press of its own.
    switch (key->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
        return false;
    default:
        break;
    }
    // Before the key acts, whatever the key: the text as it stands becomes the newest snapshot.
    Undo.takeSnapshot();
    return false;
}

namespace {
// Characters; above this a change is read from the document's raw text at once.
constexpr qsizetype LargeChange = 1 << 16;
} // namespace

void WindowMain::EditFieldMemo_ContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    QTextDocument *document = EditFieldMemo->document();
    const qsizetype length = document->characterCount() - 1; // without the closing paragraph mark
    const qsizetype before = Undo.text().size();
    // Changes that reach the end of the document count its closing paragraph mark too, so
    // the added span is clipped to the text and the removed count follows from the lengths.
    qsizetype from = position;
    qsizetype added = std::min<qsizetype>(charsAdded, length - from);
    qsizetype removed = before - length + added;
    if (from < 0 || added < 0 || removed < 0 || from + removed > before) {
        // Not a change the history can follow piece by piece: take it as a new whole text.
        from = 0;
        removed = before;
        added = length;
    }
    QString inserted;
    if (added > LargeChange) {
        // A loaded or replaced text: one contiguous copy is much faster than a selection.
        inserted = document->toRawText();
        if (from > 0 || added < inserted.size())
            inserted = inserted.mid(from, added);
    } else {
        QTextCursor span(document);
        span.setPosition(int(from));
        span.setPosition(int(from + added), QTextCursor::KeepAnchor);
        inserted = span.selectedText();
    }
    inserted.replace(QChar::ParagraphSeparator, u'\n');
    Undo.textChanged(from, removed, inserted);
}

void WindowMain::EditFieldMemo_TextChange()
{
    TextChange = true;
    SetMemoFontSize(SliderFontSize->value());
    ApplyUndoRule();
    if (EditFieldMemo->palette().color(QPalette::Text) != FColor) {
        QPalette palette = EditFieldMemo->palette();
        palette.setColor(QPalette::Text, FColor);
        EditFieldMemo->setPalette(palette);
    }
}

void WindowMain::UndoText()
{
    if (Undo.lastIndex() > 0) {
        const TextEdit edit = Undo.lastSnapshotEdit();
        if (edit.changesNothing()) {
            // The snapshot equals the text: setting it changes nothing, yet counts as a change.
            EditFieldMemo_TextChange();
        } else {
            QTextCursor span(EditFieldMemo->document());
            span.setPosition(int(edit.position));
            span.setPosition(int(edit.position + edit.removed), QTextCursor::KeepAnchor);
            span.insertText(edit.inserted);
        }
        Undo.removeLast();
        QTextCursor caret = EditFieldMemo->textCursor();
        caret.movePosition(QTextCursor::End);
        EditFieldMemo->setTextCursor(caret);
    }
    ApplyUndoRule();
}

bool WindowMain::HasUndoSnapshots() const
{
    return Undo.lastIndex() > 0;
}

void WindowMain::BoldText()
{
    // While the preferences load, they set the check box, the weight and the menu themselves.
    if (StartingUp)
        return;
    QFont font = EditFieldMemo->font();
    // The check box is set before Bold changes: when the menu starts this, the check box's own
    // handler runs it once more with the same Bold and comes to the same result.
    if (Bold) {
        font.setBold(false);
        EditFieldMemo->setFont(font);
        CheckBoxBold->setChecked(false);
        MenuBold->setText(QStringLiteral("Bold"));
        Bold = false;
    } else {
        font.setBold(true);
        EditFieldMemo->setFont(font);
        CheckBoxBold->setChecked(true);
        MenuBold->setText(QStringLiteral("UnBold"));
        Bold = true;
    }
    SavePrefs();
}

void WindowMain::SliderFontSize_ValueChanged()
{
    SetMemoFontSize(SliderFontSize->value());
    StaticTextFontSize->setText(QString::number(SliderFontSize->value()));
    SavePrefs();
}

void WindowMain::SliderFontSize_Open()
{
    SetMemoFontSize(SliderFontSize->value());
}

void WindowMain::_MenuIncFont_Action()
{
    // The slider keeps its value within 10 to 350, so at the top this changes nothing.
    SliderFontSize->setValue(SliderFontSize->value() + 1);
    SetMemoFontSize(SliderFontSize->value());
    StaticTextFontSize->setText(QString::number(SliderFontSize->value()));
}

void WindowMain::_MenuDecFont_Action()
{
    SliderFontSize->setValue(SliderFontSize->value() - 1);
    SetMemoFontSize(SliderFontSize->value());
    StaticTextFontSize->setText(QString::number(SliderFontSize->value()));
}

// The clipboard buttons act on the text area whichever control has the focus. While it is
// read-only (the text is being read aloud) they change nothing in it: the spoken words are
// highlighted by their offsets, which an edit would shift. Cut then only copies.
void WindowMain::PushButtonCut_Action()
{
    QTextCursor selection = EditFieldMemo->textCursor();
    if (!selection.hasSelection())
        return;
    EditFieldMemo->copy();
    if (EditFieldMemo->isReadOnly())
        return;
    selection.removeSelectedText();
    EditFieldMemo->setTextCursor(selection);
}

void WindowMain::PushButtonCopy_Action()
{
    EditFieldMemo->copy();
}

void WindowMain::PushButtonPasteMemo_Action()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty() || EditFieldMemo->isReadOnly())
        return;
    QTextCursor selection = EditFieldMemo->textCursor();
    selection.insertText(text);
    EditFieldMemo->setTextCursor(selection);
}

void WindowMain::PushButtonSelectAll_Action()
{
    EditFieldMemo->selectAll();
}
