/*
 * Stores the reading places of recent documents as a small text file and reads them back strictly:
 * parse accepts only lines in the exact form serialize writes, and a single bad line discards the
 * whole file. load and save wrap these with a bounded read and an atomic replacement through
 * QSaveFile. remember and placeFor work on the in-memory list, newest first, so a caller loads,
 * remembers, then saves.
 */
#include "ReadingPlaces.h"

#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>

namespace parlavox::prefs {

namespace {

// The first line must equal this text exactly; any other header, including another trailing
// number, rejects the file.
constexpr char kHeader[] = "Parlavox reading places 1";
// Characters kept as they are in a stored path; every other byte is percent-encoded.
constexpr char kPathSafe[] = "/._-~+,:@";

} // namespace

QString ReadingPlaces::defaultFile()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An empty or relative $XDG_STATE_HOME is ignored, as the XDG base-directory rules require.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Parlavox/places");
}

QList<ReadingPlace> ReadingPlaces::parse(const QByteArray &bytes)
{
    // The file must end with a line feed, so a last line that was cut off makes the whole file
    // count as absent.
    if (bytes.size() > kMaxFileBytes || !bytes.endsWith('\n'))
        return {};
    // Dropping the final line feed before splitting keeps an empty last element out of the list; a
    // file holding only the header gives no places.
    const QList<QByteArray> lines = bytes.first(bytes.size() - 1).split('\n');
    if (lines.isEmpty() || lines.first() != kHeader || lines.size() - 1 > kMaxDocuments)
        return {};
    QList<ReadingPlace> places;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype tab = line.indexOf('\t');
        // The offset takes 1 to 18 characters, which always fits in qint64, and the path after the
        // tab must not be empty.
        if (tab < 1 || tab > 18 || tab + 1 >= line.size())
            return {};
        bool ok = false;
        const qint64 offset = line.first(tab).toLongLong(&ok);
        // toLongLong alone would accept a sign or blanks, so every character before the tab must
        // be a digit. A leading zero is refused except for "0" itself, which keeps one spelling
        // per number.
        if (!ok || offset < 0 || (tab > 1 && line[0] == '0') || !std::all_of(line.begin(), line.begin() + tab, [](char c) { return c >= '0' && c <= '9'; }))
            return {};
        const QByteArray encoded = line.sliced(tab + 1);
        const QByteArray raw = QByteArray::fromPercentEncoding(encoded);
        // Re-encoding the decoded bytes must give back the stored text exactly, so "%2f" standing
        // for '/' is refused, because '/' is kept unencoded.
        if (raw.contains('\0') || !raw.startsWith('/') || QByteArray(raw).toPercentEncoding(kPathSafe) != encoded)
            return {}; // not as this program writes it
        const QString path = QFile::decodeName(raw);
        if (QFile::encodeName(path) != raw)
            return {}; // bytes that no name of the program's encodes to
        places.append({path, offset});
    }
    return places;
}

QByteArray ReadingPlaces::serialize(const QList<ReadingPlace> &places)
{
    QByteArray out = QByteArray(kHeader) + '\n';
    for (const ReadingPlace &place : places.first(qMin<qsizetype>(places.size(), kMaxDocuments)))
        out += QByteArray::number(qMax<qint64>(0, place.offset)) + '\t'
               + QFile::encodeName(place.path).toPercentEncoding(kPathSafe) + '\n';
    return out;
}

QList<ReadingPlace> ReadingPlaces::load(const QString &file)
{
    // The read is bounded by the same byte limit that parse enforces; a failed read gives an empty
    // list.
    const files::FileBytes read = files::readRegularFile(QFile::encodeName(file).toStdString(), kMaxFileBytes);
    if (!read.ok())
        return {};
    return parse(QByteArray::fromStdString(read.bytes));
}

bool ReadingPlaces::save(const QString &file, const QList<ReadingPlace> &places)
{
    const QFileInfo info(file);
    // The folder is made before the link check, so a refused save can still leave a new, empty
    // folder behind.
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Never through a link of any kind: the file is the program's own.
    if (info.isSymLink() || !files::writeTargetProblem(QFile::encodeName(file).toStdString()).empty())
        return false;
    const QByteArray content = serialize(places);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // After cancelWriting, the following commit discards the temporary file and leaves the
    // existing file as it was.
    if (out.write(content) != content.size()) {
        out.cancelWriting();
        out.commit();
        return false;
    }
    return out.commit();
}

QList<ReadingPlace> ReadingPlaces::remember(QList<ReadingPlace> places, const ReadingPlace &place)
{
    // Every older entry with the same path is removed, with paths compared case-sensitively, so
    // remembering never duplicates a path.
    places.removeIf([&](const ReadingPlace &p) { return p.path == place.path; });
    places.prepend(place);
    if (places.size() > kMaxDocuments)
        places.resize(kMaxDocuments);
    return places;
}

std::optional<qint64> ReadingPlaces::placeFor(const QList<ReadingPlace> &places, const QString &path, qint64 textLength)
{
    for (const ReadingPlace &place : places)
        if (place.path == path)
            return qBound<qint64>(0, place.offset, qMax<qint64>(0, textLength));
    return std::nullopt;
}

} // namespace parlavox::prefs
