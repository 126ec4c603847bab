#pragma once

#include <QPlainTextEdit>
#include <QUrl>

#include <functional>

// The main window's text area: plain text, with the key-down and drop events the window
// handles, and the window's menu shortcuts winning over the text area's own (Ctrl+Z is the
// program's Undo, Ctrl+W saves to sound).
class MemoField : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoField(QWidget *parent = nullptr);

    // Runs before a key takes effect; answering true stops the key there.
    std::function<bool(QKeyEvent *)> onKeyDown;
    // Files dropped on the text area, in the order delivered.
    std::function<void(const QList<QUrl> &)> onDropFiles;
    // Which files the text area accepts by dropping; every local file when unset.
    std::function<bool(const QUrl &)> acceptsFile;
    // Whether a key sequence belongs to a menu command (and so must reach the menu).
    std::function<bool(const QKeySequence &)> isMenuShortcut;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Long lines pasted or dropped as text are shown in pieces, and copied text has the blanks
    // that are shown as breaks (see DisplayBreaks).
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    QList<QUrl> localFiles(const QMimeData *data) const;
    // Accepts or refuses a drag that carries files; false when it carries none (text, say).
    bool answerFileDrag(QDropEvent *event) const;
};
