#include "document/FileTypesMain.h"
#include "document/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct RoundTrip {
    const char *name;
    QByteArray onDisk; // a file as some other program left it
};

class TextFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Reading a file and writing its text back gives the same bytes plus one line feed, whatever
// the encoding, line endings or byte-order mark.
TEST_P(TextFileRoundTrip, WritesBackTheSameBytesPlusOneLineFeed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    put(path, GetParam().onDisk);

    const TextFileRead read = readTextFile(path);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(writeTextFile(path, read.text), QString());

    QByteArray expected = GetParam().onDisk;
    if (read.encoding == TextEncoding::Windows1252)
        expected = read.text.toUtf8(); // saved as UTF-8, every character kept
    EXPECT_EQ(bytesOf(path), expected + '\n');
    EXPECT_EQ(readTextFile(path).text, read.text + u'\n');
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFileRoundTrip,
    ::testing::Values(RoundTrip{"empty", ""}, RoundTrip{"ascii", "Hello\nworld"},
                      RoundTrip{"crlf", "one\r\ntwo\r\n"}, RoundTrip{"old_mac_lines", "one\rtwo"},
                      RoundTrip{"utf8_bom", "\xEF\xBB\xBFSm\xC3\xB6rg\xC3\xA5s"},
                      RoundTrip{"outside_bmp", "read \xF0\x9F\x93\x96 aloud"},
                      RoundTrip{"nul_and_tabs", QByteArray("a\0b\tc", 5)},
                      RoundTrip{"windows_1252", "Caf\xE9 \x93quoted\x94 \x80 5"}),
    [](const auto &info) { return std::string(info.param.name); });

struct Decoding {
    const char *name;
    QByteArray bytes;
    QString text;
    TextEncoding encoding;
};

class TextDecoding : public ::testing::TestWithParam<Decoding> {};

TEST_P(TextDecoding, ReadsUtf8ElseWindows1252)
{
    TextEncoding encoding{};
    EXPECT_EQ(decodeText(GetParam().bytes, &encoding), GetParam().text);
    EXPECT_EQ(encoding, GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TextDecoding,
    ::testing::Values(
        Decoding{"utf8", "gr\xC3\xBC\xC3\x9F", QStringLiteral("grüß"), TextEncoding::Utf8},
        Decoding{"latin_letters", "gr\xFC\xDF", QStringLiteral("grüß"), TextEncoding::Windows1252},
        Decoding{"euro_and_quotes", "\x80\x93\x94", QStringLiteral("€“”"), TextEncoding::Windows1252},
        Decoding{"unassigned_bytes_kept", "\x81\x8D\x8F\x90\x9D", QStringLiteral("\u0081\u008D\u008F\u0090\u009D"),
                 TextEncoding::Windows1252},
        Decoding{"truncated_sequence", "ok\xC3", QStringLiteral("okÃ"), TextEncoding::Windows1252},
        Decoding{"encoded_surrogate", "\xED\xA0\x80", QStringLiteral("í\u00A0€"), TextEncoding::Windows1252}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextDecoding, EveryByteKeepsACharacterOfItsOwn)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeText(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
}

TEST(TextFileRead, NamesTheFileItCannotRead)
{
    QTemporaryDir dir;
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
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = writeTextFile(path, QString(100000, u'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), "the old text\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
}

TEST(TextFileWrite, NamesTheFileItCannotCreate)
{
    QTemporaryDir dir;
    const QString inMissingFolder = dir.filePath(QStringLiteral("gone/new.txt"));
    const QString aFolder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    for (const QString &path : {inMissingFolder, aFolder}) {
        const QString error = writeTextFile(path, u"text");
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_TRUE(QFileInfo(aFolder).isDir());
}

TEST(FileTypesMain, TextAcceptsItsExtensionsOnly)
{
    const FileType &text = FileTypesMain::Text();
    for (const char *name : {"a.txt", "b.TXT", "c.cpp", "d.hpp", "e.text", "f.i3", "notes.m2", "x.asc"})
        EXPECT_TRUE(text.matches(QString::fromLatin1(name))) << name;
    for (const char *name : {"a.pdf", "txt", "a.txt.bak", "a.htm", "a.cc", ""})
        EXPECT_FALSE(text.matches(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(text.dialogFilter().startsWith(QStringLiteral("text/plain (*.asc *.ascii *.bas *.c ")));
}

} // namespace
