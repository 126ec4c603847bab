// The file of remembered reading places: its bytes, its bounds, damaged files and links.
#include "prefs/ReadingPlaces.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using parlavox::prefs::ReadingPlace;
using parlavox::prefs::ReadingPlaces;

namespace {

// Returns a visible marker instead of empty bytes when the file cannot be opened, so a failed open
// shows up in the comparison's message rather than as a silent mismatch.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A fatal assertion inside a void helper only returns from this helper; the calling test goes on,
// and its later checks then fail.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// The expected bytes show the format: a header line, then one line per place with the offset, a
// tab and the path. The path is percent-encoded for tab, space, percent, newline and each
// non-ASCII byte of its UTF-8 form. For example, "é" is the UTF-8 bytes C3 A9 and is written as
// %C3%A9.
TEST(ReadingPlaces, SavedBytesReadBackWithAnyCharacterInThePath)
{
    QTemporaryDir dir;
    // In a fresh temporary folder "state/Parlavox" does not exist yet, so save has to create both
    // folders before it can write the file.
    const QString file = dir.filePath(QStringLiteral("state/Parlavox/places")); // folders made
    const QList<ReadingPlace> places{{QStringLiteral("/home/a/Book.txt"), 1234},
                                     {QStringLiteral("/tmp/tab\there 100%.txt"), 0},
                                     {QStringLiteral("/srv/é 😀\nline"), 99}};
    ASSERT_TRUE(ReadingPlaces::save(file, places));
    EXPECT_EQ(readAll(file), QByteArray("Parlavox reading places 1\n"
                                        "1234\t/home/a/Book.txt\n"
                                        "0\t/tmp/tab%09here%20100%25.txt\n"
                                        "99\t/srv/%C3%A9%20%F0%9F%98%80%0Aline\n"));
    EXPECT_EQ(ReadingPlaces::load(file), places);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("state/Parlavox"))).entryList(QDir::Files),
              QStringList{QStringLiteral("places")}); // no temporary file left behind
}

// remember puts each new place at the front and keeps at most 100. After the 130 calls for /doc/0
// to /doc/129, the 30 oldest (0 to 29) have been dropped, so /doc/129 is first and /doc/30 is
// last.
TEST(ReadingPlaces, TheNewestFirstAndOnlyTheLastHundred)
{
    QList<ReadingPlace> places;
    for (int i = 0; i < 130; ++i)
        places = ReadingPlaces::remember(places, {QStringLiteral("/doc/%1").arg(i), i});
    ASSERT_EQ(places.size(), 100);
    EXPECT_EQ(places.first().path, QStringLiteral("/doc/129"));
    EXPECT_EQ(places.last().path, QStringLiteral("/doc/30"));
    // /doc/50 is already in the list, so its entry is replaced rather than added again: the size
    // stays 100 and the old offset 50 no longer appears anywhere.
    places = ReadingPlaces::remember(places, {QStringLiteral("/doc/50"), 7}); // moved to the front
    EXPECT_EQ(places.size(), 100);
    EXPECT_EQ(places.first(), (ReadingPlace{QStringLiteral("/doc/50"), 7}));
    EXPECT_EQ(places.count(ReadingPlace{QStringLiteral("/doc/50"), 50}), 0);
}

// placeFor gives the stored offset, capped at the text length it is given. For /a, 500 stored with
// length 120 gives 120; /b's 20 already fits and is kept; a path that is not remembered gives
// nullopt.
TEST(ReadingPlaces, AnOffsetBeyondAShorterTextIsBroughtWithinIt)
{
    const QList<ReadingPlace> places{{QStringLiteral("/a"), 500}, {QStringLiteral("/b"), 20}};
    EXPECT_EQ(ReadingPlaces::placeFor(places, QStringLiteral("/a"), 120), 120);
    EXPECT_EQ(ReadingPlaces::placeFor(places, QStringLiteral("/b"), 120), 20);
    EXPECT_EQ(ReadingPlaces::placeFor(places, QStringLiteral("/c"), 120), std::nullopt);
}

// Each parameter is the raw content of a file that parse must reject as a whole, giving no places
// at all rather than keeping the lines that were valid.
class DamagedPlaces : public testing::TestWithParam<const char *> {};

TEST_P(DamagedPlaces, AreIgnoredWhole)
{
    EXPECT_TRUE(ReadingPlaces::parse(QByteArray(GetParam())).isEmpty());
}

// The rejected inputs are: empty input, another version number, a last line with no newline, a
// signed offset, a relative path, a space in place of the tab, an unencoded space, an encoded NUL,
// a twenty-digit offset beyond any 64-bit integer, a trailing blank line, a lead byte missing its
// percent sign (which leaves %98%80 as bare UTF-8 continuation bytes), and an offset with a
// leading zero.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPlaces,
    testing::Values("", "Parlavox reading places 2\n12\t/a\n", "Parlavox reading places 1\n12\t/a",
                    "Parlavox reading places 1\n-3\t/a\n", "Parlavox reading places 1\n+3\t/a\n",
                    "Parlavox reading places 1\n3\ta\n", "Parlavox reading places 1\n3 /a\n",
                    "Parlavox reading places 1\n3\t/a b\n", "Parlavox reading places 1\n3\t/a%00b\n",
                    "Parlavox reading places 1\n99999999999999999999\t/a\n",
                    "Parlavox reading places 1\n12\t/a\n\n",
                    // found by the fuzzer: bytes that are not UTF-8 would be written back otherwise
                    "Parlavox reading places 1\n99\t/srv/%C3%A9%209F%98%80%0Aline\n",
                    "Parlavox reading places 1\n0612\t/a\n"));

// 101 place lines is one more than remember ever keeps, so parse treats the file as damaged rather
// than cutting it down to 100.
TEST(ReadingPlaces, MoreThanAHundredLinesIsADamagedFile)
{
    QByteArray bytes("Parlavox reading places 1\n");
    for (int i = 0; i < 101; ++i)
        bytes += QByteArray::number(i) + "\t/doc/" + QByteArray::number(i) + '\n';
    EXPECT_TRUE(ReadingPlaces::parse(bytes).isEmpty());
}

// save must refuse a path that is a symbolic link, returning false and leaving the bytes of the
// link's target unchanged.
TEST(ReadingPlaces, NeverWrittenThroughALink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    writeRaw(target, "keep me");
    const QString file = dir.filePath(QStringLiteral("places"));
    ASSERT_TRUE(QFile::link(target, file));
    EXPECT_FALSE(ReadingPlaces::save(file, {{QStringLiteral("/a"), 1}}));
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
}

// Both a folder at the file's path and a path that does not exist load as no places, while saving
// over a folder fails.
TEST(ReadingPlaces, AFolderInItsPlaceReadsAsNoPlaces)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("places"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(ReadingPlaces::load(folder).isEmpty());
    EXPECT_FALSE(ReadingPlaces::save(folder, {{QStringLiteral("/a"), 1}}));
    EXPECT_TRUE(ReadingPlaces::load(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// defaultFile uses XDG_STATE_HOME only when it is an absolute path; a relative value falls back to
// the home folder's .local/state. EXPECT failures do not end the test, so the variable is always
// unset again for later tests.
TEST(ReadingPlaces, TheFileLivesUnderTheStateFolder)
{
    qputenv("XDG_STATE_HOME", "/var/tmp/state");
    EXPECT_EQ(ReadingPlaces::defaultFile(), QStringLiteral("/var/tmp/state/Parlavox/places"));
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(ReadingPlaces::defaultFile(), QDir::homePath() + QStringLiteral("/.local/state/Parlavox/places"));
    qunsetenv("XDG_STATE_HOME");
}
