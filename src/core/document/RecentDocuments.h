#pragma once

#include <QString>
#include <QStringList>

// The documents opened or saved last, newest first, at most ten: the File menu's Open Recent.
// Kept as a UTF-8 list of absolute paths, one a line, in the user's state folder; read bounded
// (a file of another kind, a link to one, or an oversized one is taken as no list) and written
// whole through a temporary file, so that a crash never leaves half a list.
class RecentDocuments
{
public:
    static constexpr int MaxEntries = 10;

    // `listPath` is the file that keeps the list; it is read at once.
    explicit RecentDocuments(QString listPath);

    // $XDG_STATE_HOME/Parlavox/recent-documents (else ~/.local/state/Parlavox/...).
    static QString defaultListPath();

    // The documents that still exist, newest first; the missing ones are dropped from the list.
    QStringList documents();
    // `path` becomes the newest entry; the list is saved. False (the list kept in memory only)
    // when it cannot be written.
    bool add(const QString &path);

private:
    bool save() const;

    QString m_listPath;
    QStringList m_documents;
};
