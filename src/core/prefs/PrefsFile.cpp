#include "prefs/PrefsFile.h"

#include "UserFolders.h"
#include "files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parlavox::prefs {

namespace {

std::optional<QString> decodedLine(QByteArrayView bytes)
{
    if (bytes.size() > kMaxLineBytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return std::nullopt;
    return text;
}

} // namespace

QString prefsFolderPath()
{
    return configFolderPath();
}

QString prefsFilePath()
{
    return prefsFolderPath() + QStringLiteral("/PLVX.prf");
}

PrefsLines splitPrefsLines(QByteArrayView data, bool wholeFile)
{
    PrefsLines lines;
    qsizetype start = 0;
    for (auto &line : lines) {
        if (start >= data.size()) {
            // Past the end of the file the lines are empty; past the end of what was read they
            // are unknown.
            if (wholeFile)
                line = QString();
            else
                break;
            continue;
        }
        qsizetype end = start;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        if (end == data.size() && !wholeFile)
            break; // the line goes on beyond what was read
        line = decodedLine(data.sliced(start, end - start));
        if (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n')
            start = end + 2;
        else
            start = std::min(end + 1, data.size());
    }
    return lines;
}

std::optional<PrefsLines> readPrefsLines(const QString &path, QString *problem)
{
    // Opened non-blocking and checked through the descriptor: a FIFO or a device would block or
    // never end, and the program only ever writes a regular file.
    const auto cannot = [problem](const QString &why) -> std::optional<PrefsLines> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return cannot(errno == ENOENT ? QString() : QString::fromStdString(files::errorText(errno)));
    struct stat info {};
    QByteArray data;
    QString why;
    if (::fstat(fd, &info) != 0)
        why = QString::fromStdString(files::errorText(errno));
    else if (!S_ISREG(info.st_mode))
        why = QStringLiteral("it is not a file");
    else {
        data.resize(kReadLimitBytes + 1);
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::read(fd, data.data() + done, size_t(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = QString::fromStdString(files::errorText(errno));
                break;
            }
            if (n == 0)
                break;
            done += n;
        }
        data.truncate(done);
    }
    ::close(fd); // not retried on EINTR: the descriptor is gone either way
    if (!why.isEmpty())
        return cannot(why);
    const bool wholeFile = data.size() <= kReadLimitBytes;
    return splitPrefsLines(QByteArrayView(data).first(std::min(data.size(), kReadLimitBytes)), wholeFile);
}

std::optional<Prefs> readPrefs(const QString &path, QString *problem)
{
    if (const auto lines = readPrefsLines(path, problem))
        return prefsFromLines(*lines);
    return std::nullopt;
}

bool writePrefsFile(const QString &path, const QByteArray &content)
{
    // Never through a link to a device or a folder: the save would replace what it points at.
    if (!files::writeTargetProblem(QFile::encodeName(path).toStdString()).empty())
        return false;
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in what write() answers: a buffered
    // write reports the whole size and its later flush can fall short without an error, after
    // which commit() would put a truncated file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(content) != content.size() || file.size() != content.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace parlavox::prefs
