/*
 * Keeps a most-recent-first list of at most MaxEntries absolute document paths in memory and
 * mirrors it to a UTF-8 file, one path per line. The constructor loads the file unless it is a
 * link or unreadable; documents() drops paths that are no longer files and rewrites the list when
 * any went, and add() moves a path to the front. Both changes are written through save(), which
 * refuses links and commits through QSaveFile.
 */
#include "document/RecentDocuments.h"

#include "files/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Ten paths of at most a few KB each: anything larger is not this program's list.
constexpr std::uint64_t MaxListBytes = 64 * 1024;
} // namespace

RecentDocuments::RecentDocuments(QString listPath) : m_listPath(std::move(listPath))
{
    // A link in place of the list is not followed, to read or to write: the list lives in memory.
    if (QFileInfo(m_listPath).isSymLink())
        return;
    const parlavox::files::FileBytes read =
        parlavox::files::readRegularFile(QFile::encodeName(m_listPath).toStdString(), MaxListBytes);
    if (!read.ok())
        return;
    const QStringList lines =
        QString::fromUtf8(read.bytes.data(), qsizetype(read.bytes.size())).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (m_documents.size() == MaxEntries)
            break;
        // Relative lines and repeats are dropped, so a hand-edited list cannot bring in
        // duplicates.
        if (QFileInfo(line).isAbsolute() && !m_documents.contains(line))
            m_documents << line;
    }
}

QString RecentDocuments::defaultListPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QFileInfo(state).isAbsolute())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Parlavox/recent-documents");
}

QStringList RecentDocuments::documents()
{
    const qsizetype before = m_documents.size();
    m_documents.removeIf([](const QString &path) { return !QFileInfo(path).isFile(); });
    if (m_documents.size() != before)
        save();
    return m_documents;
}

bool RecentDocuments::add(const QString &path)
{
    // Made absolute first so removeAll finds an earlier entry for the same file given relatively;
    // re-adding the third entry moves it to first.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_documents.removeAll(absolute);
    m_documents.prepend(absolute);
    while (m_documents.size() > MaxEntries)
        m_documents.removeLast();
    return save();
}

bool RecentDocuments::save() const
{
    if (QFileInfo(m_listPath).isSymLink() || !QDir().mkpath(QFileInfo(m_listPath).absolutePath()))
        return false;
    if (!parlavox::files::writeTargetProblem(QFile::encodeName(m_listPath).toStdString()).empty())
        return false;
    QSaveFile file(m_listPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(m_documents.join(u'\n').toUtf8() + '\n');
    return file.commit();
}
