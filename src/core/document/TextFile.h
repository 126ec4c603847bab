#pragma once

#include <QString>

// Plain-text documents on disk: the whole file is the text, written back with one line feed
// appended. No header, no byte-order mark of our own, no line-ending conversion.

enum class TextEncoding { Utf8, Windows1252 };

struct TextFileRead {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    QString error; // empty when the file was read; otherwise a sentence naming the file and the reason

    bool ok() const { return error.isEmpty(); }
};

// Reads `path` whole. Valid UTF-8 is decoded as such (a leading byte-order mark is kept as a
// character, so that writing the text back reproduces the file); anything else is read as
// Windows-1252, where every byte stands for one character, so that no byte is lost or turned
// into a replacement mark.
TextFileRead readTextFile(const QString &path);

// Decodes bytes as readTextFile does.
QString decodeText(const QByteArray &bytes, TextEncoding *encoding = nullptr);

// Writes `text` as UTF-8 followed by one line feed, through a temporary file that replaces
// `path` only when everything was written. Answers an empty string on success, otherwise a
// sentence naming the file and the reason; the old file is then left as it was.
QString writeTextFile(const QString &path, QStringView text);
