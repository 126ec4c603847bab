#include "prefs/PrefsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Parlavox");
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

std::optional<PrefsLines> readPrefsLines(const QString &path)
{
    // A FIFO or a device would block or never end; the program only ever writes a regular file.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.read(kReadLimitBytes + 1);
    const bool wholeFile = data.size() <= kReadLimitBytes;
    return splitPrefsLines(QByteArrayView(data).first(std::min(data.size(), kReadLimitBytes)), wholeFile);
}

std::optional<Prefs> readPrefs(const QString &path)
{
    if (const auto lines = readPrefsLines(path))
        return prefsFromLines(*lines);
    return std::nullopt;
}

bool writePrefsFile(const QString &path, const QByteArray &content)
{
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
