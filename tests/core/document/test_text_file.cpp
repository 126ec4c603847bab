/*
 * Tests the text-file layer. decodeText picks an encoding from a byte-order mark, else UTF-8 when
 * every byte is valid, else Windows-1252, and hands the text area line feeds only. encodeText
 * turns text back into bytes with the TextFormat that decoding filled in. readTextFile and
 * writeTextFile wrap these with file access: a failed save must leave the old file and no
 * temporary behind, a read-only folder forces an in-place save, and links to non-files are
 * refused. The last test checks which names the Text file type accepts.
 */
#include "document/FileTypesMain.h"
#include "document/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

namespace {

// Yields a marker no test expects instead of empty bytes, so a missing or unreadable file fails
// the comparison rather than passing as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because gtest's fatal assertions may only sit in functions returning void; a failed
// assertion ends this helper, not the calling test.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray utf16(const char16_t *text, bool bigEndian)
{
    QByteArray bytes;
    for (const char16_t *u = text; *u; ++u) {
        bytes.append(char(bigEndian ? *u >> 8 : *u & 0xFF));
        bytes.append(char(bigEndian ? *u & 0xFF : *u >> 8));
    }
    return bytes;
}

struct RoundTrip {
    const char *name;
    QByteArray onDisk; // a file as some other program left it
    // The encoding decodeText must detect for onDisk.
    DocumentEncoding encoding;
    QByteArray lineEnd; // the line end a save appends, in the file's encoding
};

class TextFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The bytes come back exactly through decoding and encoding, and a write gives the same bytes
// plus one line end of the file's own kind, whatever the encoding and line ends.
TEST_P(TextFileRoundTrip, WritesBackTheSameBytesPlusOneLineEnd)
{
    const RoundTrip &file = GetParam();
    TextFormat format;
    const QString text = decodeText(file.onDisk, &format);
    EXPECT_EQ(format.encoding, file.encoding);
    EXPECT_FALSE(text.contains(u'\r')) << "line ends reach the text area as line feeds";
    EXPECT_FALSE(text.contains(QChar::ParagraphSeparator));
    // With no edit, encoding must reproduce the file byte for byte, including mixed line ends, a
    // paragraph separator and a NUL.
    EXPECT_EQ(encodeText(text, format), file.onDisk);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    put(path, file.onDisk);
    const TextFileRead read = readTextFile(path);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.text, text);
    // A save appends one line end of the file's first kind: "one\r\ntwo\r\n" is written back as
    // "one\r\ntwo\r\n\r\n", and the empty file becomes "\n".
    ASSERT_TRUE(writeTextFile(path, read.text, read.format).ok());
    EXPECT_EQ(bytesOf(path), file.onDisk + file.lineEnd);
}

// A single invalid UTF-8 byte (the stray 0xFF), or an odd byte count after FF FE, makes the whole
// file Windows-1252. For "mixed_ends" the appended end is \r\n because that is the first one in
// the file.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFileRoundTrip,
    ::testing::Values(
        RoundTrip{"empty", "", DocumentEncoding::Utf8, "\n"},
        RoundTrip{"ascii", "Hello\nworld", DocumentEncoding::Utf8, "\n"},
        RoundTrip{"utf8", "caf\xC3\xA9 \xE2\x80\x94 ok\n", DocumentEncoding::Utf8, "\n"},
        RoundTrip{"utf8_with_a_stray_byte", "caf\xC3\xA9 \xE2\x80\x94 ok\n\xFF\n", DocumentEncoding::Windows1252, "\n"},
        RoundTrip{"utf8_bom", "\xEF\xBB\xBFSm\xC3\xB6rg\xC3\xA5s\r\n", DocumentEncoding::Utf8Bom, "\r\n"},
        RoundTrip{"utf16_le", utf16(u"\uFEFFcaf\u00E9\r\n\U0001F4D6 \xD800 lone", false), DocumentEncoding::Utf16LE,
                  utf16(u"\r\n", false)},
        RoundTrip{"utf16_be", utf16(u"\uFEFFgr\u00FC\u00DF\nzwei", true), DocumentEncoding::Utf16BE,
                  utf16(u"\n", true)},
        RoundTrip{"latin1", "Caf\xE9 na\xEFve \xA9", DocumentEncoding::Windows1252, "\n"},
        RoundTrip{"windows_1252", "Caf\xE9 \x93quoted\x94 \x80 5 \x81", DocumentEncoding::Windows1252, "\n"},
        RoundTrip{"crlf", "one\r\ntwo\r\n", DocumentEncoding::Utf8, "\r\n"},
        RoundTrip{"cr", "one\rtwo", DocumentEncoding::Utf8, "\r"},
        RoundTrip{"mixed_ends", "a\r\nb\nc\rd\r\n\ne", DocumentEncoding::Utf8, "\r\n"},
        RoundTrip{"paragraph_separator", "one\xE2\x80\xA9two\nthree", DocumentEncoding::Utf8, "\n"},
        RoundTrip{"line_feed_before_cr_lf_in_windows_1252", "\xE9\n\r\n", DocumentEncoding::Windows1252, "\n"},
        RoundTrip{"nul_and_tabs", QByteArray("a\0b\tc", 5), DocumentEncoding::Utf8, "\n"},
        RoundTrip{"odd_length_after_utf16_mark", "\xFF\xFE" "a", DocumentEncoding::Windows1252, "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// An edited text takes the file's first kind of line end on every line, in the file's encoding.
TEST(TextFileWrite, EditedTextKeepsTheEncodingAndTheFirstLineEnd)
{
    TextFormat format;
    // 0xE9 on its own is not valid UTF-8, so the file is read as Windows-1252, with \r\n as its
    // first line end.
    const QString text = decodeText("caf\xE9\r\nb\nc", &format);
    ASSERT_EQ(format.encoding, DocumentEncoding::Windows1252);
    // The untouched "b\n", the end after "c" and the newly typed line feed all become \r\n, and é
    // is written back as the single byte E9.
    EXPECT_EQ(encodeText(text + QStringLiteral("\nd\u00E9"), format), QByteArray("caf\xE9\r\nb\r\nc\r\nd\xE9"));
}

// A text that gained a character its encoding cannot hold is named, not silently mangled.
TEST(TextFileWrite, RefusesCharactersTheEncodingCannotHold)
{
    TextFormat format;
    format.encoding = DocumentEncoding::Windows1252;
    // The euro sign and Œ have places in Windows-1252, so nothing is reported. In the second text
    // the emoji comes first and is returned whole, both surrogate halves, although the ő after it
    // cannot be held either.
    EXPECT_EQ(firstUnencodable(u"\u20AC \u0152 caf\u00E9", format.encoding), std::nullopt);
    EXPECT_EQ(firstUnencodable(u"a \U0001F600 \u0151", format.encoding), QStringLiteral("\U0001F600"));
    EXPECT_EQ(firstUnencodable(u"\u0151", DocumentEncoding::Utf16BE), std::nullopt);
    // encodeText gives no bytes at all rather than a lossy version.
    EXPECT_EQ(encodeText(u"\u0151", format), std::nullopt);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    put(path, "old");
    // The refused save names the encoding and leaves the old content on disk.
    const QString error = writeTextFile(path, u"\u0151", format).message();
    EXPECT_TRUE(error.contains(QStringLiteral("Windows-1252"))) << error.toStdString();
    EXPECT_EQ(bytesOf(path), "old");
}

struct Decoding {
    const char *name;
    QByteArray bytes;
    QString text;
    DocumentEncoding encoding;
};

class TextDecoding : public ::testing::TestWithParam<Decoding> {};

TEST_P(TextDecoding, ReadsByMarkThenUtf8ElseWindows1252)
{
    TextFormat format;
    EXPECT_EQ(decodeText(GetParam().bytes, &format), GetParam().text);
    EXPECT_EQ(format.encoding, GetParam().encoding);
}

// Invalid UTF-8 falls back to Windows-1252 byte by byte: a trailing C3 reads as Ã, and the encoded
// surrogate ED A0 80 reads as í, no-break space and €. The five bytes Windows-1252 leaves
// unassigned map to the control characters of the same value, so they encode back. CR LF, a lone
// CR and U+2029 all become a line feed.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TextDecoding,
    ::testing::Values(
        Decoding{"utf8", "gr\xC3\xBC\xC3\x9F", QStringLiteral("grüß"), DocumentEncoding::Utf8},
        Decoding{"utf8_mark_dropped", "\xEF\xBB\xBFok", QStringLiteral("ok"), DocumentEncoding::Utf8Bom},
        Decoding{"utf16_le", QByteArray("\xFF\xFEh\0i\0", 6), QStringLiteral("hi"), DocumentEncoding::Utf16LE},
        Decoding{"latin_letters", "gr\xFC\xDF", QStringLiteral("grüß"), DocumentEncoding::Windows1252},
        Decoding{"euro_and_quotes", "\x80\x93\x94", QStringLiteral("€“”"), DocumentEncoding::Windows1252},
        Decoding{"unassigned_bytes_kept", "\x81\x8D\x8F\x90\x9D", QStringLiteral("\u0081\u008D\u008F\u0090\u009D"),
                 DocumentEncoding::Windows1252},
        Decoding{"truncated_sequence", "ok\xC3", QStringLiteral("okÃ"), DocumentEncoding::Windows1252},
        Decoding{"encoded_surrogate", "\xED\xA0\x80", QStringLiteral("í\u00A0€"), DocumentEncoding::Windows1252},
        Decoding{"line_ends_unified", "a\r\nb\rc\xE2\x80\xA9" "d", QStringLiteral("a\nb\nc\nd"), DocumentEncoding::Utf8}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextDecoding, EveryByteKeepsACharacterOfItsOwn)
{
    QByteArray all;
    // CR and LF are left out because they would come back as line ends, not as themselves, which
    // leaves 254 bytes. The lone high bytes make the set invalid UTF-8.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.append(char(b));
    TextFormat format;
    const QString text = decodeText(all, &format);
    ASSERT_EQ(text.size(), 254);
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    // 254 distinct characters show that no two bytes share a character, and the encode below shows
    // the mapping reverses exactly.
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 254);
    EXPECT_EQ(encodeText(text, format), all);
}

TEST(TextFileRead, NamesTheFileItCannotRead)
{
    QTemporaryDir dir;
    // A missing file and a folder must both fail, with the path named in native separators.
    for (const QString &path : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        const TextFileRead read = readTextFile(path);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(path))) << read.error.toStdString();
        EXPECT_TRUE(read.text.isEmpty());
    }
}

// A write that fails part-way (here: the file-size limit stands in for a full disk) must leave
// the previous file as it was, leave no temporary file behind, and say which file and why.
TEST(TextFileWrite, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    put(path, "the old text\n");

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, which would end the test process; with the
    // signal ignored, the write call fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 4096 bytes is far below the 100000 characters written next, so the write fails part-way.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = writeTextFile(path, QString(100000, u'x')).message();
    // The old limit and handler come back before any check, so the checks and later tests write
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), "the old text\n");
    // QDir::Hidden makes a leftover temporary file with a leading dot show up too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
}

TEST(TextFileWrite, NamesTheFileItCannotCreate)
{
    QTemporaryDir dir;
    // One path whose parent folder does not exist, and one that names an existing folder.
    const QString inMissingFolder = dir.filePath(QStringLiteral("gone/new.txt"));
    const QString aFolder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    for (const QString &path : {inMissingFolder, aFolder}) {
        const QString error = writeTextFile(path, u"text").message();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    // The folder must still be a folder, not replaced by a file.
    EXPECT_TRUE(QFileInfo(aFolder).isDir());
}

// A writable file in a folder that takes no new file (so no temporary file) is saved in place;
// when that write then fails, the message says the file may be incomplete. Runs in a child
// process that, when the tests run as root, gives up root so that permissions count.
TEST(TextFileWrite, SavesInPlaceInAReadOnlyFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    put(path, "old\n");
    const QByteArray folder = QFile::encodeName(dir.path()), file = QFile::encodeName(path);
    // The file is given to nobody only when running as root. After setuid the file then stays
    // writable, while the 0555 folder refuses new entries.
    const uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.constData(), nobody, nobody), 0);
    }
    // Mode 0555 takes write permission from the owner too, so the folder refuses new files even
    // when the tests do not run as root.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const auto saveAsSomeone = [&] {
        // The group is dropped before the user, since after setuid to nobody a setgid call would
        // no longer be permitted.
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            std::_Exit(2);
        // The first save must succeed in place, with the usual appended line end. Exit codes 2, 3
        // and 4 tell which stage failed.
        if (!writeTextFile(path, u"new").ok() || bytesOf(path) != "new\n")
            std::_Exit(3);
        rlimit small{4096, 4096};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const QString error = writeTextFile(path, QString(100000, u'x')).message();
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::_Exit(error.contains(QStringLiteral("written in place and may now be incomplete")) ? 0 : 4);
    };
    // EXPECT_EXIT runs the lambda in a child process, so setuid and the file-size limit never
    // reach the test runner; the child's stderr must match "in place".
    EXPECT_EXIT(saveAsSomeone(), ::testing::ExitedWithCode(0), "in place");
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.txt")});
}

// Nothing is written through a link to something that is not a regular file: the pipe it
// leads to stays a pipe.
TEST(TextFileWrite, RefusesALinkToSomethingElseThanAFile)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    // A FIFO in the temporary folder, reached through the relative link made beside it.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    const QString link = dir.filePath(QStringLiteral("doc.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), link));
    const QString error = writeTextFile(link, u"text").message();
    EXPECT_TRUE(error.contains(QStringLiteral("a symbolic link to a pipe"))) << error.toStdString();
    struct stat info {};
    // stat follows the link, so this checks that the pipe itself was not replaced by a regular
    // file.
    ASSERT_EQ(::stat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(FileTypesMain, TextAcceptsItsExtensionsOnly)
{
    const FileType &text = FileTypesMain::Text();
    // Matching ignores letter case (b.TXT) and looks only at the last extension, so a.txt.bak, a
    // bare "txt" and an empty name fail.
    for (const char *name : {"a.txt", "b.TXT", "c.cpp", "d.hpp", "e.text", "f.i3", "notes.m2", "x.asc"})
        EXPECT_TRUE(text.matches(QString::fromLatin1(name))) << name;
    for (const char *name : {"a.pdf", "txt", "a.txt.bak", "a.htm", "a.cc", ""})
        EXPECT_FALSE(text.matches(QString::fromLatin1(name))) << name;
    // The dialog filter names the MIME type first, then the patterns in this order.
    EXPECT_TRUE(text.dialogFilter().startsWith(QStringLiteral("text/plain (*.asc *.ascii *.bas *.c ")));
}

} // namespace
