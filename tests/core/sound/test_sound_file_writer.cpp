/*
 * Checks SoundFileWriter end to end. Each parameterised case opens a target named by its extension
 * and feeds it a rising sweep in odd-sized blocks, then finishes it. The soundprobe helpers then
 * report container, codec, rate, channels and length, and decode the samples back. Lossless
 * formats must round-trip sample for sample, while lossy ones are compared by RMS loudness.
 * Further tests cover an empty recording, destruction without finish(), upper-case extensions,
 * refused paths, a symbolic link to a FIFO and a write cut short by RLIMIT_FSIZE, each listing its
 * temporary folder to show what was left behind.
 */
#include "SoundProbe.h"
#include "sound/SoundFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

#include <sys/stat.h>

using parlavox::SoundFileWriter;

namespace {

// Every test opens its writer at this rate and sweep() times itself by it, so 1.5 seconds is rate
// * 3 / 2 = 33075 samples.
constexpr int rate = 22050; // the synthesizer's rate

// A tone with a rising pitch, so that a reordered, dropped or byte-swapped block shows.
std::vector<int16_t> sweep(int count)
{
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Time in seconds of sample i at the writer's rate.
        const double t = double(i) / rate;
        // The phase 2π(200 + 300t)t has derivative 2π(200 + 600t), so the pitch climbs from 200 Hz
        // to 1100 Hz at t = 1.5 s; the amplitude of 12000 stays inside the int16 range, so the
        // cast never wraps.
        samples[size_t(i)] = int16_t(12000 * std::sin(2 * std::numbers::pi * (200 + 300 * t) * t));
    }
    return samples;
}

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are listed too, so that a leftover hidden file would also fail the
    // comparisons against the expected names.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// One expected outcome for a file extension: the names the probe reports, and whether decoded
// samples must equal the input exactly.
struct FormatCase {
    const char *extension;
    const char *container; // ffprobe's format_name
    const char *codec;
    bool lossless;
    int sampleRate = rate; // as ffprobe reports it: Opus is always decoded at 48 kHz
};

// Lets gtest print a case as its extension instead of a byte dump of the struct.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.extension; }

class WriterFormats : public testing::TestWithParam<FormatCase>
{
protected:
    // A fresh folder for each test, removed with the fixture.
    QTemporaryDir m_dir;
    // For the .flac case this is <temporary folder>/speech.flac.
    QString target() const { return m_dir.filePath(QStringLiteral("speech") + QLatin1String(GetParam().extension)); }
};

} // namespace

TEST_P(WriterFormats, WritesTheExtensionsFormatWithAllSamples)
{
    const FormatCase c = GetParam();
    // 33075 samples, long enough that the 0.1 s tolerance on the probed length means something.
    const std::vector<int16_t> samples = sweep(rate * 3 / 2);
    SoundFileWriter writer;
    // An empty message is success; comparing messages instead of a flag prints the reason when it
    // fails.
    ASSERT_EQ(writer.open(target(), rate).message(), QString());
    // Odd block sizes, as the synthesizer hands them over.
    for (size_t at = 0; at < samples.size();) {
        // 777 does not divide 33075: 42 full blocks make 32634 samples and the last block holds
        // the remaining 441.
        const size_t n = std::min<size_t>(777, samples.size() - at);
        ASSERT_EQ(writer.write(std::span(samples).subspan(at, n)).message(), QString());
        at += n;
    }
    // The test requires that nothing exists at the target path until finish() succeeds.
    EXPECT_FALSE(QFile::exists(target())) << "the file appears only when complete";
    ASSERT_EQ(writer.finish().message(), QString());
    // Exactly one entry, the finished file: nothing written on the way stays in the folder.
    EXPECT_EQ(entriesOf(m_dir.path()), QStringList{QFileInfo(target()).fileName()});

    const soundprobe::Probe p = soundprobe::probe(target());
    ASSERT_EQ(p.error, QString());
    EXPECT_EQ(p.formatName, QLatin1String(c.container));
    EXPECT_EQ(p.codecName, QLatin1String(c.codec));
    EXPECT_EQ(p.sampleRate, c.sampleRate);
    EXPECT_EQ(p.channels, 1);
    EXPECT_NEAR(p.seconds, 1.5, 0.1);

    // Decoding is asked for the writer's rate, so lossless output can be compared with the input
    // element by element.
    const std::vector<int16_t> decoded = soundprobe::decode(target(), rate);
    if (c.lossless) {
        EXPECT_EQ(decoded, samples);
    } else {
        // AAC, MP3, Opus and Vorbis are lossy, and AAC starts with the encoder's priming delay:
        // compare loudness, not samples.
        ASSERT_GE(decoded.size(), samples.size());
        // Root mean square amplitude; a ratio within 10% shows the signal kept its level through
        // encoding even though individual samples differ.
        auto rms = [](const std::vector<int16_t> &v) {
            double sum = 0;
            for (int16_t s : v)
                sum += double(s) * s;
            return std::sqrt(sum / double(v.size()));
        };
        EXPECT_NEAR(rms(decoded) / rms(samples), 1.0, 0.1);
    }
}

// No write() between open() and finish(): the result must still parse with the expected codec and
// last under 0.2 s.
TEST_P(WriterFormats, NoSamplesGiveAValidEmptyFile)
{
    SoundFileWriter writer;
    ASSERT_EQ(writer.open(target(), rate).message(), QString());
    ASSERT_EQ(writer.finish().message(), QString());
    const soundprobe::Probe p = soundprobe::probe(target());
    EXPECT_EQ(p.error, QString());
    EXPECT_EQ(p.codecName, QLatin1String(GetParam().codec));
    EXPECT_LT(p.seconds, 0.2);
}

TEST_P(WriterFormats, DiscardingLeavesTheFolderAndAnOlderFileAsTheyWere)
{
    // A file already at the target path must come through an abandoned writer untouched.
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older file");
    old.close();
    {
        SoundFileWriter writer;
        ASSERT_EQ(writer.open(target(), rate).message(), QString());
        const std::vector<int16_t> samples = sweep(rate);
        ASSERT_EQ(writer.write(samples).message(), QString());
        // Destroyed without finish(), as when the export is cancelled.
    }
    // Still a single entry holding the older bytes, so the abandoned output was removed and did
    // not replace it.
    EXPECT_EQ(entriesOf(m_dir.path()), QStringList{QFileInfo(target()).fileName()});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older file"));
}

// Both suites share the fixture; the name generator gives gtest names such as mp3 and flac.
INSTANTIATE_TEST_SUITE_P(CarriedFormats, WriterFormats,
                         testing::Values(FormatCase{".mp3", "mp3", "mp3", false},
                                         FormatCase{".opus", "ogg", "opus", false, 48000},
                                         FormatCase{".ogg", "ogg", "vorbis", false},
                                         FormatCase{".flac", "flac", "flac", true},
                                         FormatCase{".wav", "wav", "pcm_s16le", true}),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                             // extension + 1 skips the dot: ".wav" becomes "wav".
                             return std::string(info.param.extension + 1);
                         });

// .m4a and .mp4 both expect the probe's combined MOV-family format name, and .aac and .adts both
// expect the container name aac.
INSTANTIATE_TEST_SUITE_P(SevenExtensions, WriterFormats,
                         testing::Values(FormatCase{".aac", "aac", "aac", false},
                                         FormatCase{".aiff", "aiff", "pcm_s16be", true},
                                         FormatCase{".au", "au", "pcm_s16be", true},
                                         FormatCase{".adts", "aac", "aac", false},
                                         FormatCase{".caf", "caf", "pcm_s16be", true},
                                         FormatCase{".m4a", "mov,mp4,m4a,3gp,3g2,mj2", "aac", false},
                                         FormatCase{".mp4", "mov,mp4,m4a,3gp,3g2,mj2", "aac", false}),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                             return std::string(info.param.extension + 1);
                         });

TEST(SoundFileWriter, ExtensionsAreMatchedInAnyCase)
{
    QTemporaryDir dir;
    // Upper-case .M4A must select the same AAC output as .m4a.
    const QString path = dir.filePath(QStringLiteral("Speech.M4A"));
    SoundFileWriter writer;
    ASSERT_EQ(writer.open(path, rate).message(), QString());
    ASSERT_EQ(writer.write(sweep(rate / 2)).message(), QString());
    ASSERT_EQ(writer.finish().message(), QString());
    EXPECT_EQ(soundprobe::probe(path).codecName, QStringLiteral("aac"));
}

TEST(SoundFileWriter, FailuresNameTheFileAndTheReasonAndLeaveNothing)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // Each case pairs a path that open() must refuse with text its message must contain; an empty
    // reason demands only the path, since any string contains the empty one.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("speech.wma")),
         QStringLiteral(".aac, .aiff, .au, .adts, .caf, .m4a, .mp4, .mp3, .opus, .ogg, .flac or .wav")},
        {dir.filePath(QStringLiteral("speech")), QStringLiteral("must end in")},
        {dir.filePath(QStringLiteral("missing folder/speech.m4a")), QString()},
        {dir.filePath(QStringLiteral("plain.txt/speech.aiff")), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SoundFileWriter writer;
        const QString message = writer.open(c.path, rate).message();
        // The path is looked for in native-separator form, as a message shown to the user would
        // print it.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.path))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        // A message barely longer than the path would be the name with little or no explanation.
        EXPECT_GT(message.size(), c.path.size() + 30) << "a reason follows the name: " << message.toStdString();
        // Later calls repeat the failure instead of pretending to work.
        EXPECT_EQ(writer.write(sweep(100)).message(), message);
        EXPECT_EQ(writer.finish().message(), message);
    }
    // Only the pre-made plain.txt remains: no failed open created a file or folder.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("plain.txt")});
}

// An export never writes through a link to something other than a file: the pipe stays a pipe.
TEST(SoundFileWriter, RefusesALinkToSomethingElseThanAFile)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    // A named pipe; the link below points to it by relative name, so it resolves inside the same
    // folder.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    const QString link = dir.filePath(QStringLiteral("speech.m4a"));
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), link));
    SoundFileWriter writer;
    const QString message = writer.open(link, rate).message();
    EXPECT_TRUE(message.contains(QStringLiteral("a symbolic link to a pipe"))) << message.toStdString();
    struct stat info {};
    // After the refused open the pipe must still be a FIFO, not replaced by a regular file.
    ASSERT_EQ(::stat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A write that fails part-way (the file-size limit stands in for a full disk) names its real
// reason and leaves no file: the writer is unbuffered, so no flush at the end hides it.
TEST(SoundFileWriter, AFailedWriteSaysWhyAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speech.wav"));
    // The current limit is saved so it can be restored before any check runs, keeping later tests
    // unaffected.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it makes
    // the write fail with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 64 KiB is far below the data: 4 s at 22050 Hz of 2-byte samples is 176400 bytes.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SoundFileWriter writer;
    parlavox::Result result = writer.open(path, rate);
    // Each step runs only if the previous one succeeded, so result holds the first failure.
    if (result.ok())
        result = writer.write(sweep(rate * 4)); // 4 s of 16-bit mono: well past the limit
    if (result.ok())
        result = writer.finish();
    // Restored before the checks, because a failed ASSERT returns early and would skip this.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok());
    // The message must carry the system's own text for EFBIG as std::strerror words it in this
    // locale.
    EXPECT_TRUE(result.message().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << result.message().toStdString();
    // This text would mean the error number was lost before the message was built.
    EXPECT_FALSE(result.message().contains(QStringLiteral("Unknown error"))) << result.message().toStdString();
    // The folder is empty: the partly written file was removed.
    EXPECT_EQ(entriesOf(dir.path()), QStringList());
}
