/*
 * Builds the input files the import tests read. It provides one known Markdown text and the lines
 * a correct import must give, PDFs drawn through Qt (typeset, line by line, or only as a picture),
 * other formats converted by the external pandoc program, and zip and EPUB archives assembled byte
 * by byte. zipOf writes the archive layout itself with its own CRC-32, so a member can claim a
 * size its content does not have. epubOf builds the package and container files and passes
 * everything to zipOf.
 */
#include "ImportFixtures.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtEndian>

namespace fixtures {

// A heading, two paragraphs, a subheading, a two-item list and a table with a header row, so
// imports of each block kind can be checked against knownLines.
QString knownMarkdown()
{
    return QStringLiteral(
        "# The Quiet Harbour\n\n"
        "The first office of the harbour master stood on the quay, where fishing boats came in at dawn "
        "and left again before the fog had lifted from the water.\n\n"
        "Nobody remembered who had built it, but everyone knew the keeper by name.\n\n"
        "## Lists and tables\n\n"
        "- Nets were mended on Mondays.\n"
        "- Ropes were tarred on Fridays.\n\n"
        "| Boat | Crew |\n"
        "|------|------|\n"
        "| Heron | Three |\n"
        "| Gull | Five |\n\n"
        "The last paragraph says goodbye.\n");
}

// The text each block of knownMarkdown must come out as, with markup removed: one entry per
// heading, paragraph, list item and table cell (header cells included), in reading order.
QStringList knownLines()
{
    return {QStringLiteral("The Quiet Harbour"),
            QStringLiteral("The first office of the harbour master stood on the quay, where fishing boats came in at "
                           "dawn and left again before the fog had lifted from the water."),
            QStringLiteral("Nobody remembered who had built it, but everyone knew the keeper by name."),
            QStringLiteral("Lists and tables"),
            QStringLiteral("Nets were mended on Mondays."),
            QStringLiteral("Ropes were tarred on Fridays."),
            QStringLiteral("Boat"),
            QStringLiteral("Crew"),
            QStringLiteral("Heron"),
            QStringLiteral("Three"),
            QStringLiteral("Gull"),
            QStringLiteral("Five"),
            QStringLiteral("The last paragraph says goodbye.")};
}

QStringList wordsOf(const QStringList &lines)
{
    // Joining before splitting on runs of whitespace makes the word list independent of where
    // lines break, so outputs that wrap differently still compare equal.
    return lines.join(u' ').split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // False when the file cannot be opened or when fewer bytes than given were written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString run(const QString &program, const QStringList &arguments)
{
    // Returns an empty string on success and a message otherwise. It waits 30 seconds for the
    // start and five minutes for the end, and a crash or nonzero exit counts as failure, with the
    // program's standard error attached.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return program + QStringLiteral(" did not start (scripts/install-deps installs it)");
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

QString pandoc(const QString &markdownPath, const QString &format, const QString &path, const QStringList &extra)
{
    // The extra arguments go after the input file.
    return run(QStringLiteral("pandoc"), QStringList{QStringLiteral("--from=markdown"), QStringLiteral("--to=") + format,
                                                     QStringLiteral("--metadata=title:The Harbour Book"),
                                                     QStringLiteral("--output"), path, markdownPath}
                                             + extra);
}

void writeKnownPdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    QTextDocument document;
    // QTextDocument parses the Markdown itself, so headings, the list and the table are typeset by
    // Qt, not converted by pandoc.
    document.setMarkdown(knownMarkdown());
    // Space inside the table's cells, as printed tables have, sets the columns apart.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextTable *table = QTextCursor(block).currentTable()) {
            QTextTableFormat format = table->format();
            format.setCellPadding(8);
            table->setFormat(format);
        }
    }
    document.print(&writer);
}

void writeLinesPdf(const QString &path, const QList<QStringList> &pages, int pixelSize)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one pixel is one point on the page, so pixelSize is the type size in
    // points.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        int y = 60;
        for (const QString &line : pages[page]) {
            // An empty line draws nothing but still takes its place, leaving a gap between blocks.
            if (!line.isEmpty())
                painter.drawText(60, y, line);
            // Line spacing is five quarters of the font size in integer arithmetic: 20 gives 25,
            // 12 gives 15.
            y += pixelSize * 5 / 4;
        }
    }
}

void writeScannedPdf(const QString &path)
{
    QImage scan(800, 300, QImage::Format_RGB32);
    scan.fill(Qt::white);
    {
        QPainter painter(&scan);
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(40);
        painter.setFont(font);
        painter.drawText(40, 120, QStringLiteral("Words only in a picture."));
    }
    QPdfWriter writer(path);
    QPainter painter(&writer);
    // The page holds only this picture, spread over half the page's width and a quarter of its
    // height, so the PDF contains no text to extract.
    painter.drawImage(QRect(0, 0, writer.width() / 2, writer.height() / 4), scan);
}

namespace {

// CRC-32 as zip stores it: start from all ones, work bit by bit with the reflected polynomial
// 0xEDB88320, and invert at the end. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is XORed in only then, without a branch.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Zip stores every number little-endian.
void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray zipOf(const QList<ZipMember> &members)
{
    QByteArray out, directory;
    for (const ZipMember &member : members) {
        QByteArray data = member.content;
        if (member.deflated) {
            // qCompress gives a 4-byte size, a 2-byte zlib header, the raw deflate stream and a
            // 4-byte checksum; zip wants the raw stream alone.
            const QByteArray zlib = qCompress(member.content, 6);
            // For a 100-byte qCompress result, the raw stream is bytes 6 to 95, 90 bytes in all.
            data = zlib.mid(6, zlib.size() - 10);
        }
        const QByteArray name = member.name.toUtf8();
        // The checksum covers the uncompressed content.
        const quint32 crc = crc32(member.content);
        // A non-negative statedSize is written as the uncompressed size in place of the real one,
        // while the CRC and stored data stay those of the real content.
        const quint32 size = static_cast<quint32>(member.statedSize >= 0 ? member.statedSize : member.content.size());
        // Offset of this member's local header, which its central directory entry must point to.
        const quint32 offset = static_cast<quint32>(out.size());
        // Method 8 is deflate; method 0 stores the bytes as they are.
        const quint16 method = member.deflated ? 8 : 0;

        // Local header: version needed 20, no flags, the method, the time and date fields,
        // checksum, stored size, uncompressed size, name length and no extra field, followed by
        // the name and data.
        put32(out, 0x04034b50);
        put16(out, 20); put16(out, 0); put16(out, method); put16(out, 0); put16(out, 0x21);
        put32(out, crc); put32(out, static_cast<quint32>(data.size())); put32(out, size);
        put16(out, static_cast<quint16>(name.size())); put16(out, 0);
        out += name;
        out += data;

        // The central directory entry repeats those fields, adding version made by, no comment,
        // disk zero, no attributes and the local header offset. Entries are collected apart and
        // written after all members.
        put32(directory, 0x02014b50);
        put16(directory, 20); put16(directory, 20); put16(directory, 0); put16(directory, method);
        put16(directory, 0); put16(directory, 0x21);
        put32(directory, crc); put32(directory, static_cast<quint32>(data.size())); put32(directory, size);
        put16(directory, static_cast<quint16>(name.size())); put16(directory, 0); put16(directory, 0);
        put16(directory, 0); put16(directory, 0); put32(directory, 0); put32(directory, offset);
        directory += name;
    }
    const quint32 directoryOffset = static_cast<quint32>(out.size());
    out += directory;
    // End record: this disk and the directory's disk are zero, then the entry count twice, the
    // directory size and offset, and no comment.
    put32(out, 0x06054b50);
    put16(out, 0); put16(out, 0);
    put16(out, static_cast<quint16>(members.size())); put16(out, static_cast<quint16>(members.size()));
    put32(out, static_cast<quint32>(directory.size())); put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

QByteArray epubOf(const QList<QPair<QString, QString>> &chapters, const QStringList &spine)
{
    QString manifest, itemrefs;
    QStringList listed;
    // Manifest items are listed once per distinct spine name, in first-seen order. Itemrefs keep
    // every spine entry, repeats included, so a spine may name a chapter twice.
    for (const QString &name : spine)
        if (!listed.contains(name))
            listed.append(name);
    for (const QString &name : listed)
        manifest += QStringLiteral("<item id=\"id-%1\" href=\"text/%1\" media-type=\"application/xhtml+xml\"/>").arg(name);
    for (const QString &name : spine)
        itemrefs += QStringLiteral("<itemref idref=\"id-%1\"/>").arg(name);
    const QString opf = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"id\">"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Test</dc:title></metadata>"
        "<manifest>%1</manifest><spine>%2</spine></package>")
                            .arg(manifest, itemrefs);
    // mimetype comes first and uncompressed, as EPUB readers expect, and container.xml points them
    // to OPS/package.opf.
    QList<ZipMember> members{
        {QStringLiteral("mimetype"), "application/epub+zip", false},
        {QStringLiteral("META-INF/container.xml"),
         "<?xml version=\"1.0\"?><container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
         "<rootfiles><rootfile full-path=\"OPS/package.opf\" media-type=\"application/oebps-package+xml\"/>"
         "</rootfiles></container>"},
        {QStringLiteral("OPS/package.opf"), opf.toUtf8()},
    };
    // Each chapter becomes an XHTML file under OPS/text/ with its body text inserted as given. A
    // chapter not named in the spine is still stored but has no manifest item.
    for (const auto &chapter : chapters)
        members.append({QStringLiteral("OPS/text/") + chapter.first,
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                       "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head>"
                                       "<body>%1</body></html>")
                            .arg(chapter.second)
                            .toUtf8()});
    return zipOf(members);
}

} // namespace fixtures
