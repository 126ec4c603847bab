#pragma once

#include "document/RecentDocuments.h"
#include "document/TextFile.h"
#include "document/UndoHistory.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

class DisplayBreaks;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;
class WindowNewFileDialog;
class WindowNewOpenDialog;
class WindowSaveCloseDialog;

// The one document: its text (in the text area it is given), the file it is bound to, whether
// it has unsaved changes, its undo history and its title. New, Open, Save, Save As and dropped
// files are done here, and every question about unsaved changes goes through SaveIfChanged.
class DocumentSession : public QObject
{
    Q_OBJECT
public:
    // `text` holds the document; `window` is the parent of the dialogs and messages.
    DocumentSession(QPlainTextEdit *text, QWidget *window, QObject *parent = nullptr);
    ~DocumentSession() override;

    // ---- State ------------------------------------------------------------------------------
    bool TextChange() const { return m_textChange; }   // changes that are not saved
    bool AllreadySaved() const { return m_allreadySaved; } // bound to a file: Save needs no name
    QString DocumentOpen() const { return m_documentOpen; } // absolute path of the bound file
    // Read from a book or document (EPUB, PDF, ...), which is never written back: the text stays
    // unsaved, and Save asks for a text file, until it is saved as one.
    bool Imported() const { return m_imported; }
    // The bound file's encoding and line ends, kept when it is written; a new document's are UTF-8
    // and line feeds.
    const TextFormat &DocumentFormat() const { return m_format; }
    // The document's name as the title shows it, without the mark of unsaved changes: the bound
    // file's (or the imported source's) name, else "Untitled.txt".
    QString DocumentName() const;
    // Marks the text changed (every change of the text does) or not (the changes are given up).
    void setTextChange(bool changed);

    // ---- Commands ---------------------------------------------------------------------------
    void NewFile();
    void OpenFile();
    // Save: the bound file, or Save As for a new document. True when nothing is left unsaved.
    bool SaveText();
    // Asks for a name and writes the text there; true when written.
    bool SaveAs();
    // The "save if changed" of every unsaved-changes prompt: nothing to do, or Save. True when
    // the text has no unsaved changes afterwards (false: cancelled, or the write failed).
    bool SaveIfChanged();
    // The closing check: asks about unsaved changes; true when the window may close.
    bool MayClose();
    // The New prompt's "New File": an empty, unbound text; the undo history is kept.
    void StartEmptyDiscardingChanges();
    // The file dialog of Open, then LoadDocument of the chosen file.
    void ChooseAndOpen();
    // Files dropped on the text area, in the order delivered: their texts are added at the end.
    void EditFieldMemo_DropObject(const QList<QUrl> &files);
    // The files named at start: the first is opened, the others are added to it as a drop of them
    // would be. Nothing happens for none.
    void OpenFiles(const QStringList &paths);

    // `path` replaces the text and becomes the bound file. The file is read on a thread of its
    // own, with a progress window past half a second. A file that cannot be read is reported and
    // changes nothing (false); so does a Cancel in that window.
    bool LoadDocument(const QString &path);
    // Writes the text plus one line end to `path` in the document's format (as UTF-8, after
    // saying so, when its encoding cannot hold the text); on failure shows why and answers false,
    // leaving the file on disk as it was.
    bool WriteDocument(const QString &path);
    // The text exactly as the text area holds it, line breaks as line feeds.
    QString DocumentText() const;
    // Where the open and save dialogs start: the bound file's folder, else the documents folder.
    QString OpenFolder() const;

    // ---- Open Recent --------------------------------------------------------------------------
    // The documents opened or saved last, newest first, those still there.
    QStringList RecentDocumentPaths() { return m_recent.documents(); }
    // Opens `path` as Open does, through the same question about unsaved changes.
    void OpenRecent(const QString &path);

    // ---- Undo -------------------------------------------------------------------------------
    // Before a key takes effect: the text as it stands becomes the newest snapshot. Every other
    // change (cut, paste, a dropped file, a spelling correction, ...) takes its own snapshot
    // first, unless the newest snapshot already holds the text as it stood.
    void EditFieldMemo_KeyDown(QKeyEvent *key);
    // Feeds a change of the text area's document to the history.
    void EditFieldMemo_ContentsChange(int position, int charsRemoved, int charsAdded);
    // Every change of the text area's text (the session follows the text area's own signal).
    void EditFieldMemo_TextChange();
    void UndoText();
    // Takes back the last Undo; any other change of the text forgets what could be redone.
    void RedoText();
    // True when the undo history holds more than its base entry.
    bool HasUndoSnapshots() const { return m_undo.lastIndex() > 0; }
    bool CanRedo() const { return !m_redo.empty(); }
    const UndoHistory &Undo() const { return m_undo; }

    // The three prompts, over the window (created on first use).
    WindowNewFileDialog &newFilePrompt();
    WindowNewOpenDialog &newOpenPrompt();
    WindowSaveCloseDialog &saveClosePrompt();

Q_SIGNALS:
    void titleChanged(const QString &title);
    // The undo history gained or lost its last snapshot, or was cleared.
    void undoStateChanged();
    // Undo set a text equal to the one shown: nothing changed, yet it counts as a change.
    void changeCounted();
    // A file was read into the text area and is now the bound file.
    void documentLoaded(const QString &path);

private:
    // Empties the text and unbinds it.
    void clearText();
    void bindTo(const QString &path);
    // False (after saying why, or asking) when `read` of `path` is not to be shown: it failed, or
    // the file does not look like text and the person chose not to open it.
    bool acceptRead(const TextFileRead &read, const QString &path);
    // Applies an edit of Undo or Redo to the text area.
    void applyEdit(const TextEdit &edit);
    // "Parlavox - " and the file's name, or "Parlavox - Untitled.txt" for none; an encoding other
    // than UTF-8 follows in brackets.
    // The name the title shows: the bound file or the imported source, else none.
    QString titledName() const;
    QString titleFor(const QString &path) const;

    QPlainTextEdit *m_text;
    DisplayBreaks *m_breaks; // a child of the text's document
    QWidget *m_window;
    bool m_textChange = false;
    bool m_allreadySaved = false;
    bool m_imported = false;
    QString m_documentOpen;
    TextFormat m_format;
    UndoHistory m_undo;
    RecentDocuments m_recent{RecentDocuments::defaultListPath()};
    // The document Open Recent asked for, while the unsaved-changes question is up.
    QString m_pendingOpen;
    // True while the newest snapshot equals the text (a key press took it, nothing changed since).
    bool m_snapshotIsCurrent = false;
    // True while Undo or Redo changes the text: their changes take no snapshot of their own.
    bool m_walkingHistory = false;
    // True from a command's first change of the text until the event loop runs again.
    bool m_commandStepOpen = false;
    // What each Undo took back, newest last: the edit that does it again.
    std::vector<TextEdit> m_redo;
    QPointer<WindowNewFileDialog> m_newFilePrompt;
    QPointer<WindowNewOpenDialog> m_newOpenPrompt;
    QPointer<WindowSaveCloseDialog> m_saveClosePrompt;
};
