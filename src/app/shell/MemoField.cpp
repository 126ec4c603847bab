/*
 * Is a plain-text editor that hands its key presses, menu shortcuts and file drops to optional
 * callbacks set by its owner. A callback that is not set leaves the editor's own behaviour
 * unchanged.
 */
#include "MemoField.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>

MemoField::MemoField(QWidget *parent) : QPlainTextEdit(parent) {}

bool MemoField::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && isMenuShortcut) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key is turned into a sequence, and the owner decides whether a menu item claims it.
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
    // A true answer from onKeyDown means the key was handled, so the editor never sees it.
    if (onKeyDown && onKeyDown(event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

// Only local-file URLs are kept; missing data or a drag without URLs gives an empty list.
QList<QUrl> MemoField::localFiles(const QMimeData *data)
{
    QList<QUrl> files;
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                files << url;
    return files;
}

void MemoField::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only with a drop handler and at least one local file; anything else takes
    // the editor's usual text drag.
    if (onDropFiles && !localFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
}

void MemoField::dragMoveEvent(QDragMoveEvent *event)
{
    if (onDropFiles && !localFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragMoveEvent(event);
}

void MemoField::dropEvent(QDropEvent *event)
{
    const QList<QUrl> files = localFiles(event->mimeData());
    // The file list is read once here and handed to the callback instead of the text being
    // inserted.
    if (onDropFiles && !files.isEmpty()) {
        event->acceptProposedAction();
        onDropFiles(files);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}
