#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Documents made at test time from one known text, and the means to make broken ones.
namespace fixtures {

// The known text as Markdown: two headings, paragraphs, a list and a table.
QString knownMarkdown();
// The lines a listener should get from it: each heading, paragraph, list item and table cell.
QStringList knownLines();
// The words of some lines, in order.
QStringList wordsOf(const QStringList &lines);

// Writes `bytes` to `path`; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// Runs a program with an argument list (no shell); an empty string when it succeeded, otherwise
// what went wrong.
QString run(const QString &program, const QStringList &arguments);

// A Markdown file converted by pandoc into `format` (epub, docx, odt, html) at `path`.
QString pandoc(const QString &markdownPath, const QString &format, const QString &path,
              const QStringList &extra = {});

// A PDF of the known text laid out by Qt's own text document and PDF writer.
void writeKnownPdf(const QString &path);
// A PDF whose pages are drawn line by line: `pages` holds each page's lines, drawn at the given
// pixel size and leading from the top left.
void writeLinesPdf(const QString &path, const QList<QStringList> &pages, int pixelSize = 12);
// A PDF whose only page is a picture of text, as a scanner makes it.
void writeScannedPdf(const QString &path);

struct ZipMember {
    QString name;
    QByteArray content;
    bool deflated = true;
    qint64 statedSize = -1; // the unpacked size the headers claim; -1: the true size
};

// A zip archive written byte by byte, so that a test controls every header.
QByteArray zipOf(const QList<ZipMember> &members);

// An EPUB made by hand: `chapters` are (file name, body) pairs in the archive, `spine` the file
// names in reading order (a name may be missing from the archive).
QByteArray epubOf(const QList<QPair<QString, QString>> &chapters, const QStringList &spine);

} // namespace fixtures

#include <ostream>

// Readable failure messages for Qt strings in GoogleTest.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
