#include "base/MemoField.h"

#include "base/DisplayBreaks.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

MemoField::MemoField(QWidget *parent) : QPlainTextEdit(parent) {}

bool MemoField::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isMenuShortcut) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isMenuShortcut(QKeySequence(key->keyCombination()))) {
            // Not accepting the override lets the menu's shortcut run instead of the text area's.
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void MemoField::keyPressEvent(QKeyEvent *event)
{
    if (onKeyDown && onKeyDown(event))
        return;
    // Tab is typed as text, so Ctrl+Tab and Ctrl+Shift+Tab take the keyboard out of the text area.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!backwards); // the text area's own refuses while tabs are text
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QList<QUrl> MemoField::localFiles(const QMimeData *data) const
{
    QList<QUrl> files;
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile() && (!acceptsFile || acceptsFile(url)))
                files << url;
    return files;
}

// A drop that carries files is handled here whole: accepted when it holds a file of an accepted
// type, refused otherwise (rather than pasting the files' paths as text).
static bool carriesLocalFiles(const QMimeData *data)
{
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                return true;
    return false;
}

bool MemoField::answerFileDrag(QDropEvent *event) const
{
    if (!onDropFiles || !carriesLocalFiles(event->mimeData()))
        return false;
    if (localFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
    return true;
}

void MemoField::dragEnterEvent(QDragEnterEvent *event)
{
    if (!answerFileDrag(event))
        QPlainTextEdit::dragEnterEvent(event);
}

void MemoField::dragMoveEvent(QDragMoveEvent *event)
{
    if (!answerFileDrag(event))
        QPlainTextEdit::dragMoveEvent(event);
}

void MemoField::dropEvent(QDropEvent *event)
{
    if (onDropFiles && carriesLocalFiles(event->mimeData())) {
        const QList<QUrl> files = localFiles(event->mimeData());
        if (files.isEmpty()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        onDropFiles(files);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

void MemoField::insertFromMimeData(const QMimeData *source)
{
    DisplayBreaks *breaks = DisplayBreaks::of(document());
    if (!breaks || isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor caret = textCursor();
    breaks->insert(caret, source->text());
    setTextCursor(caret);
    ensureCursorVisible();
}

QMimeData *MemoField::createMimeDataFromSelection() const
{
    QMimeData *data = QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor selection = textCursor();
    const DisplayBreaks *breaks = DisplayBreaks::of(document());
    if (!data || !breaks || breaks->positions().empty() || !selection.hasSelection())
        return data;
    QString text = data->text();
    if (text.size() == selection.selectionEnd() - selection.selectionStart()) {
        breaks->restoreBlanks(text, selection.selectionStart());
        data->setText(text);
    }
    return data;
}
