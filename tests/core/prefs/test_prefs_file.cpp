#include "prefs/LanguageCaptions.h"
#include "prefs/PrefsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <sys/resource.h>

using namespace parlavox::prefs;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(PARLAVOX_TEST_DATA_DIR "/data/") + QLatin1String(name);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeRaw(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

Prefs make(int fontSize, int talkSpeed, const char *voice, bool bold, std::uint32_t window, std::uint32_t text,
           std::uint32_t textBack, const char *language, const char *highlight)
{
    return Prefs{fontSize, talkSpeed, QString::fromUtf8(voice), bold, window, text, textBack,
                 QString::fromUtf8(language), QString::fromUtf8(highlight)};
}

} // namespace

void PrintTo(const Prefs &p, std::ostream *os)
{
    *os << QString::fromUtf8(prefsFileContent(p)).replace(u'\n', u'|').toStdString();
}

// ---- Reading files, one fixture per case ----------------------------------------------------

struct FileCase {
    const char *file;
    Prefs expected;
};

class PrefsFixture : public testing::TestWithParam<FileCase>
{
};

TEST_P(PrefsFixture, ReadsAsExpected)
{
    const auto prefs = readPrefs(fixture(GetParam().file));
    ASSERT_TRUE(prefs.has_value());
    EXPECT_EQ(*prefs, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsFixture,
    testing::Values(
        FileCase{"default-ten-lines.prf",
                 make(25, 150, "Alex", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "US", "Highlight Text")},
        FileCase{"saved-with-alpha.prf", make(40, 220, "English (Great Britain)", true, 0x102030, 0xFF0000,
                                              0x00FF00, "German", "No Highlight Text")},
        // Values are read in any letter case; the text itself is kept as it stands.
        FileCase{"small-letters.prf",
                 make(25, 150, "alex", true, 0xE6E6E6, 0x000000, 0xFFFFFF, "us", "highlight text & scroll")},
        // Lines 8 and 9 are missing: they read as empty text, not as defaults.
        FileCase{"seven-lines.prf", make(25, 150, "Alex", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "", "")},
        FileCase{"numbers-not-whole.prf",
                 make(30, 0, "Alex", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "US", "Highlight Text")},
        FileCase{"crlf-endings.prf", make(31, 160, "Alex", true, 0x010203, 0x040506, 0x070809, "Br", "Highlight Text")},
        FileCase{"cr-endings.prf", make(31, 160, "Alex", true, 0x010203, 0x040506, 0x070809, "Br", "Highlight Text")},
        FileCase{"twelve-lines.prf",
                 make(26, 151, "Alex", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "Spanish", "Highlight Text")},
        FileCase{"unknown-language.prf",
                 make(25, 150, "Alex", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "Latin", "Highlight Text")},
        // Each colour not in the "&h" form takes its own default.
        FileCase{"colours-not-in-h-form.prf",
                 make(25, 150, "Alex", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "US", "Highlight Text")},
        // The lowest 24 bits of the number count, however many digits it has.
        FileCase{"colours-odd-lengths.prf",
                 make(25, 150, "Alex", false, 0x0000FF, 0x102030, 0x0A0B0C, "US", "Highlight Text")},
        // Lines 1, 3, 4, 6 and 8 hold bytes that are no text: those take their defaults, the
        // others are read as usual.
        FileCase{"binary-bytes.prf",
                 make(25, 151, "Alex", false, 0x123456, 0x000000, 0xABCDEF, "US", "No Highlight Text")},
        FileCase{"empty.prf", make(0, 0, "", false, 0xE6E6E6, 0x000000, 0xFFFFFF, "", "")}),
    [](const testing::TestParamInfo<FileCase> &info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char &c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST(PrefsFile, AFileThatCannotBeOpenedGivesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    QString problem = QStringLiteral("unset");
    EXPECT_FALSE(readPrefs(dir.filePath(QStringLiteral("absent.prf")), &problem).has_value());
    EXPECT_EQ(problem, QString()) << "no file is no problem: the first start";
    EXPECT_FALSE(readPrefs(dir.path(), &problem).has_value()); // a folder in the file's place
    EXPECT_EQ(problem, QStringLiteral("it is not a file"));
    // A pipe would block a plain read for good.
    const QString fifo = dir.filePath(QStringLiteral("PLVX.prf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    EXPECT_FALSE(readPrefs(fifo, &problem).has_value());
    EXPECT_EQ(problem, QStringLiteral("it is not a file"));
}

// Saving never writes through a link to something other than a file: the pipe or folder it
// leads to is left as it was. A link to a file is followed, as people link their settings.
TEST(PrefsFile, ASaveDoesNotFollowALinkToAnythingButAFile)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    writeRaw(dir.filePath(QStringLiteral("real.prf")), "old");
    for (const char *target : {"pipe", "folder", "nothing"}) {
        const QString link = dir.filePath(QStringLiteral("link-to-") + QLatin1String(target));
        ASSERT_TRUE(QFile::link(QLatin1String(target), link));
        EXPECT_FALSE(writePrefsFile(link, defaultPrefsFileContent())) << target;
    }
    struct stat info {};
    ASSERT_EQ(::stat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nothing"))));

    const QString toFile = dir.filePath(QStringLiteral("PLVX.prf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("real.prf"), toFile));
    EXPECT_TRUE(writePrefsFile(toFile, defaultPrefsFileContent()));
    EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("real.prf"))), defaultPrefsFileContent());
    EXPECT_TRUE(QFileInfo(toFile).isSymLink());
}

// ---- Damaged files of any size load in bounded memory ----------------------------------------

TEST(PrefsFile, HugeFilesGiveDefaultsForWhatLiesBeyondTheFirstBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLVX.prf"));
    const Prefs defaults;

    // A first line of megabytes: nothing after it is within reach, so every value is a default.
    writeRaw(path, QByteArray(5 * 1024 * 1024, 'A') + "\n40\n200\nAlex\nTrue\n");
    EXPECT_EQ(readPrefs(path), defaults);

    // 100 MB of zero bytes (sparse, so the test stays quick).
    writeRaw(path, {});
    {
        QFile file(path);
        ASSERT_TRUE(file.resize(100LL * 1024 * 1024));
    }
    EXPECT_EQ(readPrefs(path), defaults);

    // Good lines followed by 100 MB of rubbish: the nine lines are read, the rest ignored.
    writeRaw(path, "40\n200\nAlex\nTrue\n&h010101\n&h020202\n&h030303\nItalian\nNo Highlight Text\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.resize(100LL * 1024 * 1024));
    }
    EXPECT_EQ(readPrefs(path),
              make(40, 200, "Alex", true, 0x010101, 0x020202, 0x030303, "Italian", "No Highlight Text"));
}

TEST(PrefsFile, ALongLineIsUnreadableButTheLinesAfterItAreRead)
{
    const QByteArray longVoice(kMaxLineBytes + 1, 'v');
    const PrefsLines lines = splitPrefsLines("30\n" + longVoice + "\r\nTrue\n", true);
    EXPECT_EQ(lines[0], QStringLiteral("30"));
    EXPECT_FALSE(lines[1].has_value());
    EXPECT_EQ(lines[2], QStringLiteral("True"));
    EXPECT_EQ(lines[3], QString());

    // The same bytes seen only in part: the line cut off by the end of the data is unknown, and
    // so is everything after it.
    const PrefsLines partial = splitPrefsLines("30\n151\nAl", false);
    EXPECT_EQ(partial[1], QStringLiteral("151"));
    EXPECT_FALSE(partial[2].has_value());
    EXPECT_FALSE(partial[8].has_value());
}

// ---- Reading single values -------------------------------------------------------------------

TEST(PrefsValues, NumbersAreTheLeadingDecimalNumberTruncated)
{
    const std::pair<const char *, int> cases[] = {
        {"30.9", 30}, {"letters", 0}, {"", 0},       {"  42", 42},  {"-7", -7},
        {"-2.5", -2}, {"12abc", 12},  {".5", 0},     {"+8", 8},     {"99999999999999999999", 1'000'000'000},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(numberValue(QString::fromLatin1(text)), value) << text;
}

TEST(PrefsValues, ColoursWithAndWithoutAlphaAreTheSame)
{
    const std::pair<const char *, std::optional<std::uint32_t>> cases[] = {
        {"&hE6E6E6", 0xE6E6E6}, {"&h00E6E6E6", 0xE6E6E6}, {"&HFF00E6E6E6", 0xE6E6E6},
        {"&h0", 0},             {"&h", std::nullopt},     {"E6E6E6", std::nullopt},
        {"&h12 34", std::nullopt}, {"#E6E6E6", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(colorValue(QString::fromLatin1(text)), value) << text;
    EXPECT_EQ(colorText(0x0A0B0C), QStringLiteral("&h0A0B0C"));
}

TEST(PrefsValues, TheLastVoiceOfEqualNameIsMatched)
{
    const QStringList rows{QStringLiteral("Alex"), QStringLiteral("Anna"), QStringLiteral("ALEX"),
                           QStringLiteral("Bert")};
    EXPECT_EQ(matchingVoiceRow(rows, u"alex"), 2);
    EXPECT_EQ(matchingVoiceRow(rows, u"Bert"), 3);
    EXPECT_EQ(matchingVoiceRow(rows, u"Nobody"), 0);
    EXPECT_EQ(matchingVoiceRow(rows, u""), 0);
    EXPECT_EQ(matchingVoiceRow({}, u"Alex"), -1);
}

TEST(PrefsValues, HighlightModesAndLanguagesInAnyCase)
{
    EXPECT_EQ(highlightRow(u"highlight text"), 0);
    EXPECT_EQ(highlightRow(u"Highlight Text & Scroll"), 1);
    EXPECT_EQ(highlightRow(u"NO HIGHLIGHT TEXT"), 2);
    EXPECT_EQ(highlightRow(u""), 1);
    EXPECT_EQ(highlightRow(u"Highlight Text "), 1);

    EXPECT_EQ(spellingLanguageIndex(u"us"), kUsEnglish);
    EXPECT_EQ(spellingLanguageCaption(spellingLanguageIndex(u"icelandic"), true), QStringLiteral("Icelandic +"));
    EXPECT_EQ(spellingLanguageCaption(spellingLanguageIndex(u"BR"), false), QStringLiteral("British English"));
    EXPECT_EQ(spellingLanguageIndex(u"Latin"), kUsEnglish);
    EXPECT_EQ(spellingLanguageIndex(u""), kUsEnglish);
}

// ---- Writing ---------------------------------------------------------------------------------

TEST(PrefsFile, WhatIsWrittenReadsBackTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLVX.prf"));
    const Prefs prefs = make(350, 50, "Español (Latinoamérica)", true, 0x0A0B0C, 0xFFFFFF, 0x000001, "Latin",
                             "No Highlight Text");
    writeRaw(path, "old content that is longer than the new one will be, by far, really\n");
    ASSERT_TRUE(writePrefsFile(path, prefsFileContent(prefs)));
    EXPECT_EQ(contentOf(path).count('\n'), kLineCount);
    EXPECT_EQ(readPrefs(path), prefs);

    // A line break inside a value must not shift the lines after it.
    Prefs broken = prefs;
    broken.voice = QStringLiteral("two\nlines");
    ASSERT_TRUE(writePrefsFile(path, prefsFileContent(broken)));
    EXPECT_EQ(readPrefs(path)->voice, QStringLiteral("two lines"));
    EXPECT_EQ(readPrefs(path)->bold, true);

    ASSERT_TRUE(writePrefsFile(path, defaultPrefsFileContent()));
    EXPECT_EQ(contentOf(path), contentOf(fixture("default-ten-lines.prf")));
}

TEST(PrefsFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLVX.prf"));
    const QByteArray old = defaultPrefsFileContent();
    writeRaw(path, old);

    // A disk that fills up after 20 bytes: the process may not write files larger than that.
    // (Running as root, permissions cannot make a write fail; a file-size limit can.)
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = writePrefsFile(path, prefsFileContent(make(40, 200, "A voice with a long name", true,
                                                                    1, 2, 3, "German", "Highlight Text")));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("PLVX.prf")})
        << "no temporary file is left behind";

    // A folder standing where the file should be cannot be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.prf")));
    EXPECT_FALSE(writePrefsFile(dir.filePath(QStringLiteral("folder.prf")), old));
}

TEST(PrefsFile, TheFileLivesInTheConfigurationFolder)
{
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME"), home = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(prefsFilePath(), dir.path() + QStringLiteral("/Parlavox/PLVX.prf"));
    // With neither set, the account's home folder stands in for HOME, never the root folder.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    EXPECT_EQ(prefsFilePath(), QFile::decodeName(::getpwuid(::getuid())->pw_dir) + QStringLiteral("/.config/Parlavox/PLVX.prf"));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", previous);
}
