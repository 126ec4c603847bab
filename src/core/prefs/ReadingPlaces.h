#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace parlavox::prefs {

// Where reading last stopped in a document: its absolute path and the offset (UTF-16 units of
// the text) of the word spoken last.
struct ReadingPlace {
    QString path;
    qint64 offset = 0;

    friend bool operator==(const ReadingPlace &, const ReadingPlace &) = default;
};

// The places of the last documents read, newest first, kept in a small file of their own:
// a first line naming the format, then one line per document, "offset<TAB>path" with the path
// percent-encoded (a path may hold any character but the zero). The file is read within a bound,
// written whole through a temporary file, and never through a symbolic link; a damaged file
// counts as no file at all.
class ReadingPlaces {
public:
    static constexpr int kMaxDocuments = 100;
    static constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;

    // $XDG_STATE_HOME/Parlavox/places (~/.local/state when the variable is unset or relative).
    static QString defaultFile();

    // The places in `bytes`; empty when the bytes are not a whole, well-formed file of places.
    static QList<ReadingPlace> parse(const QByteArray &bytes);
    static QByteArray serialize(const QList<ReadingPlace> &places);

    // Reads the file (nothing when it is missing, damaged, too large or not a regular file).
    static QList<ReadingPlace> load(const QString &file);
    // Replaces the file, making its folder when needed; false when it could not be written.
    static bool save(const QString &file, const QList<ReadingPlace> &places);

    // `place` first, any older place of the same document gone, at most kMaxDocuments kept.
    static QList<ReadingPlace> remember(QList<ReadingPlace> places, const ReadingPlace &place);
    // The offset kept for `path`, brought within a text of `textLength` units.
    static std::optional<qint64> placeFor(const QList<ReadingPlace> &places, const QString &path, qint64 textLength);
};

} // namespace parlavox::prefs
