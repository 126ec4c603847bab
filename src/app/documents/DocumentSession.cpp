#include "documents/DocumentSession.h"

#include "documents/WindowNewFileDialog.h"
#include "documents/WindowNewOpenDialog.h"
#include "documents/WindowOpeningDocument.h"
#include "documents/WindowSaveCloseDialog.h"

#include "document/FileTypesMain.h"
#include "document/TextFile.h"
#include "base/DisplayBreaks.h"
#include "base/Platform.h"
#include "base/TextAreaText.h"
#include "import/DocumentImport.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {
// Characters; above this a change is read from the document's raw text at once.
constexpr qsizetype LargeChange = 1 << 16;
} // namespace

DocumentSession::DocumentSession(QPlainTextEdit *text, QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_window(window)
{
    // Made first, so that it has followed each change before the history reads the changed text.
    m_breaks = new DisplayBreaks(m_text->document());
    connect(m_text->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { EditFieldMemo_ContentsChange(position, removed, added); });
    // Every change of the text, however made, leaves it unsaved.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { EditFieldMemo_TextChange(); });
}

DocumentSession::~DocumentSession() = default;

void DocumentSession::setTextChange(bool changed)
{
    if (m_textChange == changed)
        return;
    m_textChange = changed;
    // The title shows whether there are unsaved changes.
    Q_EMIT titleChanged(titleFor(titledName()));
}

void DocumentSession::clearText()
{
    m_text->setPlainText(QString());
    setTextChange(false);
    m_allreadySaved = false;
    m_imported = false;
    m_format = {};
}

void DocumentSession::bindTo(const QString &path)
{
    m_documentOpen = QFileInfo(path).absoluteFilePath();
    m_allreadySaved = true;
    m_imported = false;
    setTextChange(false);
    Q_EMIT titleChanged(titleFor(m_documentOpen));
}

void DocumentSession::NewFile()
{
    if (m_textChange) {
        newFilePrompt().ask();
        return;
    }
    clearText();
    m_undo.clear();
    m_redo.clear();
    Q_EMIT undoStateChanged();
    Q_EMIT titleChanged(titleFor(QString()));
}

void DocumentSession::StartEmptyDiscardingChanges()
{
    clearText();
    // The undo history is kept: Undo can bring the discarded text back.
    Q_EMIT titleChanged(titleFor(QString()));
}

void DocumentSession::OpenFile()
{
    if (m_textChange) {
        newOpenPrompt().ask();
        return;
    }
    ChooseAndOpen();
}

void DocumentSession::OpenRecent(const QString &path)
{
    m_pendingOpen = path;
    OpenFile();
    m_pendingOpen.clear();
}

void DocumentSession::ChooseAndOpen()
{
    if (!m_pendingOpen.isEmpty()) {
        LoadDocument(m_pendingOpen);
        return;
    }
    const QString path = platform().getOpenFileName(m_window, QStringLiteral("Select Text File"), OpenFolder(),
                                                    parlavox::importing::openDialogFilter());
    if (!path.isEmpty())
        LoadDocument(path);
}

bool DocumentSession::acceptRead(const TextFileRead &read, const QString &path)
{
    if (read.cancelled)
        return false;
    if (!read.ok()) {
        platform().showMessage(m_window, read.error);
        return false;
    }
    // Thousands of control characters help no one: a file that is not text is opened only when
    // the person says so.
    return looksLikeText(read.text)
           || platform().askYesNo(m_window, QStringLiteral("\u201C%1\u201D does not look like text. Open it anyway?")
                                                .arg(QDir::toNativeSeparators(path)));
}

bool DocumentSession::LoadDocument(const QString &path)
{
    const TextFileRead read = WindowOpeningDocument(m_window).read(path);
    if (!acceptRead(read, path))
        return false;
    m_breaks->setText(m_text, read.text);
    m_format = read.format;
    bindTo(path);
    if (parlavox::importing::isImportable(path)) {
        // The title keeps the source's name, but the text has no text file yet.
        m_allreadySaved = false;
        m_imported = true;
        setTextChange(true);
    }
    m_recent.add(path);
    m_undo.clear();
    m_redo.clear();
    Q_EMIT undoStateChanged();
    Q_EMIT documentLoaded(m_documentOpen);
    return true;
}

bool DocumentSession::SaveText()
{
    return SaveIfChanged();
}

bool DocumentSession::SaveIfChanged()
{
    if (!m_textChange)
        return true;
    if (!m_allreadySaved)
        return SaveAs();
    if (WriteDocument(m_documentOpen))
        setTextChange(false);
    return !m_textChange;
}

bool DocumentSession::SaveAs()
{
    // An imported document is offered its source's name as text, in the source's folder.
    const QString name = m_imported ? QFileInfo(m_documentOpen).completeBaseName() : QStringLiteral("Untitled");
    const QString suggested = OpenFolder() + u'/' + name + QStringLiteral(".txt");
    const QString path = platform().getSaveFileName(m_window, QStringLiteral("Save Text File"), suggested,
                                                    QStringLiteral("Text File (*.txt)"));
    if (path.isEmpty() || !WriteDocument(path))
        return false;
    bindTo(path);
    m_recent.add(path);
    return true;
}

bool DocumentSession::MayClose()
{
    if (m_textChange)
        platform().execDialog(saveClosePrompt());
    return !m_textChange;
}

bool DocumentSession::WriteDocument(const QString &path)
{
    const QString text = DocumentText();
    if (const std::optional<QString> character = firstUnencodable(text, m_format.encoding)) {
        platform().showMessage(m_window, QStringLiteral("The text now holds characters that %1 cannot store, such as "
                                                        "\u201C%2\u201D, so \u201C%3\u201D is saved as UTF-8.")
                                             .arg(encodingName(m_format.encoding), *character,
                                                  QFileInfo(path).fileName()));
        m_format.encoding = DocumentEncoding::Utf8;
        Q_EMIT titleChanged(titleFor(titledName()));
    }
    const parlavox::Result saved = writeTextFile(path, text, m_format);
    if (saved.ok())
        return true;
    platform().showMessage(m_window, saved.message());
    return false;
}

QString DocumentSession::DocumentText() const
{
    return plainTextOf(m_text);
}

QString DocumentSession::titledName() const
{
    // An imported document keeps its source's name although it has no text file yet.
    return m_allreadySaved || m_imported ? m_documentOpen : QString();
}

QString DocumentSession::DocumentName() const
{
    const QString path = titledName();
    return path.isEmpty() ? QStringLiteral("Untitled.txt") : QFileInfo(path).fileName();
}

QString DocumentSession::titleFor(const QString &path) const
{
    // A star before the name marks unsaved changes: "Parlavox - *notes.txt".
    const QString mark = m_textChange ? QStringLiteral("*") : QString();
    QString title = QStringLiteral("Parlavox - ") + mark
                    + (path.isEmpty() ? QStringLiteral("Untitled.txt") : QFileInfo(path).fileName());
    // A text read as something other than UTF-8 says so: a file that was meant as UTF-8 but has a
    // damaged byte shows odd letters, and the title tells why.
    if (m_format.encoding != DocumentEncoding::Utf8 && m_format.encoding != DocumentEncoding::Utf8Bom)
        title += QStringLiteral(" (%1)").arg(encodingName(m_format.encoding));
    return title;
}

QString DocumentSession::OpenFolder() const
{
    if (!m_documentOpen.isEmpty() && QFileInfo(m_documentOpen).dir().exists())
        return QFileInfo(m_documentOpen).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void DocumentSession::EditFieldMemo_DropObject(const QList<QUrl> &files)
{
    // Every file is read before anything is added, so that the texts land in the order the
    // drop delivered them, one directly after the other.
    QString appended;
    bool anyRead = false;
    for (const QUrl &url : files) {
        if (!url.isLocalFile()
            || !(FileTypesMain::Text().matches(url.fileName()) || parlavox::importing::isImportable(url.fileName())))
            continue;
        const TextFileRead read = WindowOpeningDocument(m_window).read(url.toLocalFile());
        if (read.cancelled)
            return; // a Cancel stops the whole drop: nothing is added
        if (!acceptRead(read, url.toLocalFile()))
            continue;
        appended += read.text;
        anyRead = true;
    }
    if (!anyRead)
        return; // nothing could be read: the document stays as it was
    if (!appended.isEmpty()) {
        QTextCursor end(m_text->document());
        end.movePosition(QTextCursor::End);
        m_breaks->insert(end, appended);
    }
    setTextChange(true);
}

void DocumentSession::OpenFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    LoadDocument(paths.first());
    QList<QUrl> others;
    for (qsizetype i = 1; i < paths.size(); ++i)
        others << QUrl::fromLocalFile(QFileInfo(paths.at(i)).absoluteFilePath());
    if (!others.isEmpty())
        EditFieldMemo_DropObject(others);
}

void DocumentSession::EditFieldMemo_KeyDown(QKeyEvent *key)
{
    // A modifier key alone is part of the key press it modifies, not a key press of its own.
    switch (key->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
        return;
    default:
        break;
    }
    // Before the key acts, whatever the key: the text as it stands becomes the newest snapshot.
    m_undo.takeSnapshot();
    m_snapshotIsCurrent = true;
    m_commandStepOpen = false;
}

void DocumentSession::EditFieldMemo_ContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    QTextDocument *document = m_text->document();
    const qsizetype length = document->characterCount() - 1; // without the closing paragraph mark
    const qsizetype before = m_undo.text().size();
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
    // The history keeps the text itself: blanks shown as breaks are blanks there.
    m_breaks->restoreBlanks(inserted, from);
    if (!m_walkingHistory) {
        // A change no key press announced (a menu item, a button, a drop): the text as it
        // stood, still held by the history, becomes a snapshot first, so one Undo brings it back.
        // The pieces of one command (replacing the whole text comes as two changes) make one step.
        if (!m_snapshotIsCurrent && !m_commandStepOpen) {
            m_undo.takeSnapshot();
            m_commandStepOpen = true;
            QMetaObject::invokeMethod(this, [this] { m_commandStepOpen = false; }, Qt::QueuedConnection);
        }
        m_redo.clear();
    }
    m_snapshotIsCurrent = false;
    m_undo.textChanged(from, removed, inserted);
}

void DocumentSession::EditFieldMemo_TextChange()
{
    setTextChange(true);
}

void DocumentSession::applyEdit(const TextEdit &edit)
{
    const bool walking = std::exchange(m_walkingHistory, true);
    QTextCursor span(m_text->document());
    span.setPosition(int(edit.position));
    span.setPosition(int(edit.position + edit.removed), QTextCursor::KeepAnchor);
    span.insertText(edit.inserted);
    m_walkingHistory = walking;
}

void DocumentSession::RedoText()
{
    if (m_redo.empty())
        return;
    const TextEdit edit = std::move(m_redo.back());
    m_redo.pop_back();
    // The redone change is undone like any other.
    m_undo.takeSnapshot();
    if (edit.changesNothing()) {
        EditFieldMemo_TextChange();
        Q_EMIT changeCounted();
    } else {
        applyEdit(edit);
    }
    m_snapshotIsCurrent = false;
    QTextCursor caret = m_text->textCursor();
    caret.setPosition(int(std::min<qsizetype>(edit.position + edit.inserted.size(), m_undo.text().size())));
    m_text->setTextCursor(caret);
    Q_EMIT undoStateChanged();
}

void DocumentSession::UndoText()
{
    if (m_undo.lastIndex() > 0) {
        const TextEdit edit = m_undo.lastSnapshotEdit();
        // What Redo puts back: the characters this Undo replaces.
        TextEdit again{edit.position, edit.inserted.size(),
                       m_undo.text().mid(edit.position, edit.removed)};
        if (edit.changesNothing()) {
            // The snapshot equals the text: setting it changes nothing, yet counts as a change.
            EditFieldMemo_TextChange();
            Q_EMIT changeCounted();
        } else {
            applyEdit(edit);
        }
        m_redo.push_back(std::move(again));
        m_snapshotIsCurrent = false;
        m_undo.removeLast();
        QTextCursor caret = m_text->textCursor();
        caret.movePosition(QTextCursor::End);
        m_text->setTextCursor(caret);
    }
    Q_EMIT undoStateChanged();
}

WindowNewFileDialog &DocumentSession::newFilePrompt()
{
    if (!m_newFilePrompt)
        m_newFilePrompt = new WindowNewFileDialog(*this, m_window);
    return *m_newFilePrompt;
}

WindowNewOpenDialog &DocumentSession::newOpenPrompt()
{
    if (!m_newOpenPrompt)
        m_newOpenPrompt = new WindowNewOpenDialog(*this, m_window);
    return *m_newOpenPrompt;
}

WindowSaveCloseDialog &DocumentSession::saveClosePrompt()
{
    if (!m_saveClosePrompt)
        m_saveClosePrompt = new WindowSaveCloseDialog(*this, m_window);
    return *m_saveClosePrompt;
}
