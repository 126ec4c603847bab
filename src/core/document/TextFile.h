#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Plain-text documents on disk. The whole file is the text; it is written back in the encoding
// and with the line ends it was read with, followed by one more line end of its kind. The text
// handed to the program always ends its lines with a line feed, as the text area does.

enum class DocumentEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };
enum class LineEnd : std::uint8_t { Lf, CrLf, Cr, ParagraphSeparator };

// "UTF-8", "UTF-8 with BOM", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
QString encodingName(DocumentEncoding encoding);

// How a document's text lies on disk, learnt when it is read, so that writing it back gives the
// same bytes. The default is a new document's: UTF-8 without a byte-order mark, line feeds.
struct TextFormat
{
    DocumentEncoding encoding = DocumentEncoding::Utf8;
    // The first line end found; every line of an edited text is ended so.
    LineEnd lineEnd = LineEnd::Lf;

    // Line ends of a mixed file that differ from lineEnd, by line number (0 is the first line).
    // They are put back only while the text is still the one read, told by its size and hash.
    struct OtherLineEnd
    {
        qsizetype line;
        LineEnd end;
    };
    std::vector<OtherLineEnd> otherLineEnds;
    qsizetype readSize = 0;
    std::size_t readHash = 0;
};

// Bytes a document may have; a larger file is refused before anything is read. Its text takes
// twice as much memory, and the text area more again.
inline constexpr qint64 kMaxDocumentBytes = qint64(512) << 20;

struct TextFileRead
{
    QString text;
    TextFormat format;
    QString error; // empty when the file was read; otherwise a sentence naming the file and the reason
    bool cancelled = false;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

// False when `text` (as read) is most likely not text at all but a program, a picture or the
// like: it holds a NUL character, or more than a tenth of its first 8192 characters are control
// characters other than tab, line feed, carriage return and form feed.
bool looksLikeText(QStringView text);

// Answers false to cancel; `done` and `total` count bytes read.
using TextReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads `path` whole when it is a regular file of at most kMaxDocumentBytes. A byte-order mark
// tells UTF-8 or UTF-16 (little or big endian); otherwise valid UTF-8 is read as such and
// anything else as Windows-1252, where every byte stands for a character of its own, so that no
// byte is lost. Safe to call from any thread.
TextFileRead readTextFile(const QString &path, const TextReadProgress &progress = {});

// Decodes bytes as readTextFile does; every line end becomes a line feed.
QString decodeText(const QByteArray &bytes, TextFormat *format = nullptr);

// The first character of `text` that `encoding` cannot hold (a surrogate pair counts as one),
// or nothing when it can hold them all.
std::optional<QString> firstUnencodable(QStringView text, DocumentEncoding encoding);

// The bytes of `text` (lines ended by line feeds) in `format`, or nothing when a character
// cannot be held by its encoding.
std::optional<QByteArray> encodeText(QStringView text, const TextFormat &format);

// Writes `text` in `format` followed by one line end, through a temporary file that replaces
// `path` only when everything was written. In a folder where no temporary file can be made, a
// writable file is written in place instead. Nothing is written through a link to something
// other than a regular file. A failure's message is a sentence naming the file and the reason.
parlavox::Result writeTextFile(const QString &path, QStringView text, const TextFormat &format = {});
