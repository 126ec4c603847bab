/*
 * Reads, decodes, encodes and writes plain-text documents so that an unedited document goes back
 * to disk byte for byte. decodeText picks the encoding from a byte-order mark, else valid UTF-8,
 * else Windows-1252. unifyLineEnds then turns every line end into a line feed and records in
 * TextFormat the main kind, the lines that differ, and the size and hash of the result. On the way
 * out, isAsRead compares the text with that size and hash, withLineEnds restores the recorded ends
 * or the main kind, and encodeLines makes the bytes. writeTextFile checks the target, encodes, and
 * commits through QSaveFile.
 */
#include "document/TextFile.h"

#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five bytes that code page leaves unassigned map to the
// C1 control characters of the same value, so every byte still has a character of its own.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte becomes exactly one UTF-16 unit, so the result has the input's length and no byte
// sequence can fail to decode: 0x80 gives U+20AC from the table, 0xE9 gives U+00E9 unchanged.
QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? kWindows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// The Windows-1252 byte of `c`, or -1.
int windows1252Byte(char16_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF a character is its own byte. The 0x80..0x9F range is found
    // by a linear search of the table, so U+20AC gives 0x80 and U+0081 gives 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == c)
            return int(0x80 + i);
    // Anything else, such as U+0100 or any surrogate, has no byte, and encoding the text fails.
    return -1;
}

// UTF-16 code units as they are, lone surrogates too, so that writing them back is exact.
QString fromUtf16(QByteArrayView bytes, bool bigEndian)
{
    // Half the byte count. decodeText only passes even sizes here, so no trailing byte is left
    // unread.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        *out++ = bigEndian ? char16_t(in[i] << 8 | in[i + 1]) : char16_t(in[i + 1] << 8 | in[i]);
    return text;
}

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// Turns every line end of `text` into a line feed, in place, and records in `format` the first
// kind found and the lines whose end differs from it.
void unifyLineEnds(QString &text, TextFormat &format)
{
    // Compacts in place. Each line end, one or two units, writes a single line feed, so `out`
    // never runs ahead of `in` and the text can only shrink.
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    const char16_t *in = begin;
    const char16_t *const end = in + text.size();
    char16_t *out = begin;
    qsizetype line = 0;
    bool firstFound = false;
    std::vector<TextFormat::OtherLineEnd> ends; // every end until the first kind is known
    const auto found = [&](LineEnd kind) {
        if (!firstFound && kind != LineEnd::ParagraphSeparator) {
            firstFound = true;
            format.lineEnd = kind;
            for (const auto &e : ends)
                format.otherLineEnds.push_back(e);
            ends.clear();
        }
        if (!firstFound)
            ends.push_back({line, kind});
        else if (kind != format.lineEnd)
            format.otherLineEnds.push_back({line, kind});
        *out++ = u'\n';
        ++line;
    };
    while (in != end) {
        const char16_t c = *in++;
        if (c == u'\n')
            found(LineEnd::Lf);
        else if (c == u'\r') {
            // A CR followed by LF is one line end. A CR at the end of the text, or before any
            // other character, is a line end of its own.
            if (in != end && *in == u'\n') {
                ++in;
                found(LineEnd::CrLf);
            } else {
                found(LineEnd::Cr);
            }
        } else if (c == 0x2029)
            found(LineEnd::ParagraphSeparator);
        else
            *out++ = c;
    }
    // This holds entries only when every end was a paragraph separator: lineEnd then keeps its Lf
    // default and each separator is recorded as differing.
    for (const auto &e : ends)
        format.otherLineEnds.push_back(e);
    text.truncate(out - begin);
    // Size and hash are taken only for a mixed file. A uniform one has nothing to restore, and
    // isAsRead answers false for it anyway.
    if (!format.otherLineEnds.empty()) {
        format.readSize = text.size();
        format.readHash = qHash(text);
    }
}

QStringView lineEndText(LineEnd end)
{
    switch (end) {
    case LineEnd::Lf: return u"\n";
    case LineEnd::CrLf: return u"\r\n";
    case LineEnd::Cr: return u"\r";
    case LineEnd::ParagraphSeparator: return u"\u2029";
    }
    return u"\n";
}

// Whether `text` is still the text `format` was read with, so that a mixed file's line ends
// can be put back where they were.
bool isAsRead(QStringView text, const TextFormat &format)
{
    // The size is compared before the hash, so the hash is only computed for text of the read
    // length.
    return !format.otherLineEnds.empty() && text.size() == format.readSize && qHash(text) == format.readHash;
}

// `text` with each line feed turned into the line end `format` gives its line.
QString withLineEnds(QStringView text, const TextFormat &format, bool asRead)
{
    // Plain line feeds need no conversion unless recorded ends are to be restored.
    if (format.lineEnd == LineEnd::Lf && !asRead)
        return text.toString();
    QString out;
    // Reserves one extra unit per line feed for CRLF. The other kinds are one unit each and keep
    // the length.
    out.reserve(text.size() + (format.lineEnd == LineEnd::CrLf ? text.count(u'\n') : 0));
    auto other = format.otherLineEnds.begin();
    qsizetype line = 0;
    qsizetype from = 0;
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', from)) {
        out += text.sliced(from, i - from);
        LineEnd end = format.lineEnd;
        // Recorded ends are consumed in line order through a single iterator. A line past the
        // recorded ones, such as the one writeTextFile appends, gets the main kind.
        if (asRead && other != format.otherLineEnds.end() && other->line == line)
            end = (other++)->end;
        out += lineEndText(end);
        ++line;
        from = i + 1;
    }
    // The text after the last line feed, which has no line end of its own.
    out += text.sliced(from);
    return out;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString fromStd(const std::string &s)
{
    return QString::fromStdString(s);
}

// Whether `path` must be written in place: its folder takes no temporary file, but the file
// itself is writable and the disk holds the new content. Empty when it need not or may be;
// otherwise why it cannot be saved at all.
struct InPlace
{
    bool needed = false;
    QString problem;
};

InPlace inPlaceWrite(const QString &path, qint64 size)
{
    const QByteArray local = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Nothing special is needed when the folder is writable, so that QSaveFile can make its
    // temporary file, or when the file does not exist yet.
    if (::access(folder.constData(), W_OK) == 0 || ::access(local.constData(), F_OK) != 0)
        return {};
    // The write test: open for writing without truncating, and room for what will be written
    // beyond the blocks the old content frees.
    const int fd = ::open(local.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Write permission is tested by a real open without O_TRUNC, so the content is untouched. The
    // open's error becomes the reason the save is refused.
    if (fd < 0)
        return {true, fromStd(parlavox::files::errorText(errno))};
    ::close(fd);
    struct statvfs disk {};
    const qint64 old = QFileInfo(path).size();
    // Writing in place reuses the old content's blocks, so they count as room. Example: 100 bytes
    // free plus a 400-byte file is 500, less than a 600-byte new content, so the save is refused
    // before anything is written. A failed statvfs skips this test.
    if (::statvfs(local.constData(), &disk) == 0 &&
        qint64(disk.f_bavail) * qint64(disk.f_frsize) + old < size)
        return {true, QStringLiteral("the disk is full")};
    return {true, QString()};
}

} // namespace

QString encodingName(DocumentEncoding encoding)
{
    switch (encoding) {
    case DocumentEncoding::Utf8: return QStringLiteral("UTF-8");
    case DocumentEncoding::Utf8Bom: return QStringLiteral("UTF-8 with BOM");
    case DocumentEncoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case DocumentEncoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    case DocumentEncoding::Windows1252: return QStringLiteral("Windows-1252");
    }
    return {};
}

QString decodeText(const QByteArray &bytes, TextFormat *format)
{
    TextFormat found;
    QString text;
    const QByteArrayView all(bytes);
    // A UTF-16 mark counts only when the total size is even. An odd-sized file starting with FF FE
    // goes on to the UTF-8 and Windows-1252 attempts.
    if (startsWith(all, "\xFF\xFE") && all.size() % 2 == 0) {
        found.encoding = DocumentEncoding::Utf16LE;
        text = fromUtf16(all.sliced(2), false);
    } else if (startsWith(all, "\xFE\xFF") && all.size() % 2 == 0) {
        found.encoding = DocumentEncoding::Utf16BE;
        text = fromUtf16(all.sliced(2), true);
    } else {
        const bool bom = startsWith(all, "\xEF\xBB\xBF");
        // A second mark after the first stays a character of the text.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        // The UTF-8 mark is cut off before decoding, so ConvertInitialBom keeps a second mark
        // right after it as a U+FEFF character. Stateless makes an incomplete sequence at the end
        // an error rather than one held back.
        text = utf8.decode(bom ? all.sliced(3) : all);
        if (!utf8.hasError()) {
            found.encoding = bom ? DocumentEncoding::Utf8Bom : DocumentEncoding::Utf8;
        } else {
            // Any invalid UTF-8 switches the whole file to Windows-1252, decoded from all the
            // bytes, so a UTF-8 mark then becomes three characters of the text.
            found.encoding = DocumentEncoding::Windows1252;
            text = fromWindows1252(all);
        }
    }
    unifyLineEnds(text, found);
    if (format)
        *format = std::move(found);
    return text;
}

TextFileRead readTextFile(const QString &path, const TextReadProgress &progress)
{
    TextFileRead result;
    parlavox::files::ReadProgress bytesRead;
    if (progress)
        bytesRead = [&progress](std::uint64_t done, std::uint64_t total) { return progress(qint64(done), qint64(total)); };
    parlavox::files::FileBytes file =
        parlavox::files::readRegularFile(QFile::encodeName(path).toStdString(), kMaxDocumentBytes, bytesRead);
    // A cancel from the progress callback is told apart from errors: it leaves error empty and
    // sets cancelled.
    if (file.problem == parlavox::files::kCancelled) {
        result.cancelled = true;
        return result;
    }
    if (!file.ok()) {
        result.error = QStringLiteral("Could not open \"%1\": %2.").arg(shown(path), fromStd(file.problem));
        return result;
    }
    // fromRawData wraps the bytes without copying them. `file` outlives `bytes` here, and
    // decodeText builds a new string from them.
    QByteArray bytes = QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size()));
    // Decoding needs about twice the file's size again. A failed allocation becomes an error
    // message instead of escaping as an exception.
    try {
        result.text = decodeText(bytes, &result.format);
    } catch (const std::bad_alloc &) {
        result.text.clear();
        result.error = QStringLiteral("Could not open \"%1\": there is not enough memory to hold its text.").arg(shown(path));
    }
    return result;
}

std::optional<QString> firstUnencodable(QStringView text, DocumentEncoding encoding)
{
    // Only Windows-1252 can lack characters. The first unit without a byte is returned, together
    // with its partner when it starts a valid surrogate pair; a lone surrogate is returned alone.
    if (encoding != DocumentEncoding::Windows1252)
        return std::nullopt; // the Unicode encodings hold every character
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (windows1252Byte(text[i].unicode()) < 0) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            return text.sliced(i, pair ? 2 : 1).toString();
        }
    }
    return std::nullopt;
}

namespace {

std::optional<QByteArray> encodeLines(QStringView text, const TextFormat &format, bool asRead)
{
    const QString lines = withLineEnds(text, format, asRead);
    QByteArray bytes;
    switch (format.encoding) {
    case DocumentEncoding::Utf8Bom:
        // The mark is prepended only for Utf8Bom. The fallthrough then appends the text exactly as
        // for Utf8.
        bytes = "\xEF\xBB\xBF";
        [[fallthrough]];
    case DocumentEncoding::Utf8:
        bytes += lines.toUtf8();
        return bytes;
    case DocumentEncoding::Utf16LE:
    case DocumentEncoding::Utf16BE: {
        const bool big = format.encoding == DocumentEncoding::Utf16BE;
        // Two bytes for the mark plus two per unit. Every unit, lone surrogates included, is
        // written back unchanged, matching fromUtf16.
        bytes.resize(2 + 2 * lines.size());
        char *out = bytes.data();
        const auto put = [&out, big](char16_t u) {
            *out++ = char(big ? u >> 8 : u & 0xFF);
            *out++ = char(big ? u & 0xFF : u >> 8);
        };
        // A UTF-16 file always gets a mark, the one decodeText needs to recognise it.
        put(0xFEFF);
        for (const QChar c : lines)
            put(c.unicode());
        return bytes;
    }
    case DocumentEncoding::Windows1252:
        bytes.resize(lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int b = windows1252Byte(lines[i].unicode());
            // One unencodable character fails the whole encoding.
            if (b < 0)
                return std::nullopt;
            bytes[i] = char(b);
        }
        return bytes;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> encodeText(QStringView text, const TextFormat &format)
{
    return encodeLines(text, format, isAsRead(text, format));
}

parlavox::Result writeTextFile(const QString &path, QStringView text, const TextFormat &format)
{
    const auto failed = [&path](const QString &reason) {
        return parlavox::Result::failure(
            QStringLiteral("Could not save \"%1\": %2. The file on disk was left as it was.").arg(shown(path), reason));
    };
    // A path that is, or links to, something other than a regular file is refused before anything
    // is encoded.
    if (const std::string problem = parlavox::files::writeTargetProblem(QFile::encodeName(path).toStdString());
        !problem.empty())
        return failed(fromStd(problem));

    // The appended line end is encoded with the text, so that it takes the document's form.
    QString withEnd = text.toString();
    withEnd += u'\n';
    // isAsRead judges the text as passed in, before the line feed is appended; the encoding
    // includes that extra line feed.
    const std::optional<QByteArray> bytes = encodeLines(withEnd, format, isAsRead(text, format));
    if (!bytes)
        return failed(QStringLiteral("the text holds characters that %1 cannot store").arg(encodingName(format.encoding)));

    // The encoded size, mark included, is what the free-space test compares.
    const InPlace inPlace = inPlaceWrite(path, bytes->size());
    if (!inPlace.problem.isEmpty())
        return failed(inPlace.problem);
    QSaveFile file(path);
    // QSaveFile may write to `path` directly only when inPlaceWrite found that necessary.
    file.setDirectWriteFallback(inPlace.needed);
    // Unbuffered, so that a short write (a full disk) shows in what write() answers.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    // errno is cleared before the write and captured right after it, because commit and
    // errorString may change it. ENOSPC or EDQUOT then gives the full-disk reason.
    errno = 0;
    const bool written = file.write(*bytes) == bytes->size();
    const int writeError = errno;
    if (!written || !file.commit()) {
        const QString reason = (writeError == ENOSPC || writeError == EDQUOT) ? QStringLiteral("the disk is full")
                                                                              : file.errorString();
        // Discards the temporary file. After a direct write there is nothing to roll back, hence
        // the other message.
        file.cancelWriting();
        if (inPlace.needed)
            return parlavox::Result::failure(
                QStringLiteral("Could not save \"%1\": %2. Its folder allows no safe save, so the file was "
                               "written in place and may now be incomplete.")
                    .arg(shown(path), reason));
        return failed(reason);
    }
    return {};
}

bool looksLikeText(QStringView text)
{
    // Only the first 8192 characters are checked, so the cost does not grow with the file.
    const QStringView start = text.left(8192);
    qsizetype controls = 0;
    for (const QChar c : start) {
        const char16_t u = c.unicode();
        if (u == 0)
            return false;
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f') || u == 0x7F)
            ++controls;
    }
    // A NUL in that start fails at once. Example: 8192 characters with 819 controls give 8190 <=
    // 8192, so it is text; with 820 controls it gives 8200, so it is not. Empty text counts as
    // text.
    return controls * 10 <= start.size();
}
