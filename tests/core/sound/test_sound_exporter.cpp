/*
 * Integration tests that speak text with the espeak-ng engine, export it through
 * exportSpeechToSound, and check the result with ffprobe and ffmpeg via SoundProbe.h. Audio
 * rendered straight to PCM with renderSpeechToPcm serves as the reference for duration and for
 * word progress. A Progress object records each progress report, so the tests can check order, end
 * value and how soon a cancel takes effect. The failure and cancel tests also list the temporary
 * folder to check that nothing is left behind.
 */
#include "SoundProbe.h"
#include "sound/SoundExporter.h"
#include "speech/EspeakEngine.h"
#include "speech/PcmRenderer.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace parlavox;
using Outcome = SoundExportResult::Outcome;

namespace {

const QString sentence = QStringLiteral("Listening to a text helps many readers follow it.");

// The engine's default voice, asked for afresh on each call.
QString voice()
{
    return EspeakEngine::instance().defaultVoiceIdentifier();
}

// The same text rendered directly, at the default rate, as the reference for what was exported.
std::vector<int16_t> renderedDirectly(const QString &text, const QString &voiceIdentifier)
{
    std::vector<int16_t> samples;
    PcmRenderCallbacks callbacks;
    callbacks.audio = [&](std::span<const int16_t> chunk) {
        samples.insert(samples.end(), chunk.begin(), chunk.end());
        return true;
    };
    // An empty message means the render succeeded; EXPECT rather than ASSERT lets the samples
    // gathered so far be returned even on failure.
    EXPECT_EQ(renderSpeechToPcm({text, voiceIdentifier, 0}, callbacks).message(), QString());
    return samples;
}

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are included so that a leftover dot-named temporary file would still be seen.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct Progress {
    std::vector<qsizetype> done;
    qsizetype total = -1;
    SoundExportProgress callback()
    {
        // The lambda captures this, so the Progress must outlive the export call; in these tests
        // it is a local that does.
        return [this](qsizetype d, qsizetype t) {
            done.push_back(d);
            total = t;
        };
    }
};

struct FormatCase {
    const char *extension;
    const char *container;
    const char *codec;
    double tolerance; // of ffprobe's duration, in seconds: it estimates a bare ADTS stream's from its bit rate
    int sampleRate = 0; // as ffprobe reports it; 0: the synthesizer's (Opus is always decoded at 48 kHz)
};
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.extension; }

class ExportFormats : public testing::TestWithParam<FormatCase>
{};

} // namespace

TEST_P(ExportFormats, SpeechBecomesAFileOfTheExtensionsFormat)
{
    QTemporaryDir dir;
    // The space in the name checks that a path with a space reaches the writer whole.
    const QString path = dir.filePath(QStringLiteral("spoken text") + QLatin1String(GetParam().extension));
    Progress progress;
    const SoundExportResult r = exportSpeechToSound({sentence, voice(), path}, progress.callback(), {});
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();

    const soundprobe::Probe p = soundprobe::probe(path);
    ASSERT_EQ(p.error, QString());
    EXPECT_EQ(p.formatName, QLatin1String(GetParam().container));
    EXPECT_EQ(p.codecName, QLatin1String(GetParam().codec));
    EXPECT_EQ(p.sampleRate, GetParam().sampleRate ? GetParam().sampleRate : speechSampleRate());
    // Reference length in seconds is samples divided by rate, for example 66150 samples at 22050
    // Hz is 3 s.
    const double spoken = double(renderedDirectly(sentence, voice()).size()) / speechSampleRate();
    // Ensures the reference is long enough that the duration tolerance is a real check.
    EXPECT_GT(spoken, 1.5);
    EXPECT_NEAR(p.seconds, spoken, GetParam().tolerance);

    ASSERT_FALSE(progress.done.empty());
    // Progress is counted in characters of the text: the reports must never go backwards, and the
    // last one must equal the full length.
    EXPECT_TRUE(std::is_sorted(progress.done.begin(), progress.done.end())) << testing::PrintToString(progress.done);
    EXPECT_EQ(progress.done.back(), sentence.size());
    EXPECT_EQ(progress.total, sentence.size());
}

INSTANTIATE_TEST_SUITE_P(CarriedFormats, ExportFormats,
                         testing::Values(FormatCase{".mp3", "mp3", "mp3", 0.1},
                                         FormatCase{".opus", "ogg", "opus", 0.1, 48000},
                                         FormatCase{".ogg", "ogg", "vorbis", 0.1},
                                         FormatCase{".flac", "flac", "flac", 0.01},
                                         FormatCase{".wav", "wav", "pcm_s16le", 0.01}),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                             // Skips the leading dot, so ".mp3" names the case "mp3"; gtest names
                             // may not hold a dot.
                             return std::string(info.param.extension + 1);
                         });

INSTANTIATE_TEST_SUITE_P(SevenExtensions, ExportFormats,
                         testing::Values(FormatCase{".aac", "aac", "aac", 0.5},
                                         FormatCase{".aiff", "aiff", "pcm_s16be", 0.01},
                                         FormatCase{".au", "au", "pcm_s16be", 0.01},
                                         FormatCase{".adts", "aac", "aac", 0.5},
                                         FormatCase{".caf", "caf", "pcm_s16be", 0.01},
                                         FormatCase{".m4a", "mov,mp4,m4a,3gp,3g2,mj2", "aac", 0.1},
                                         FormatCase{".mp4", "mov,mp4,m4a,3gp,3g2,mj2", "aac", 0.1}),
                         [](const testing::TestParamInfo<FormatCase> &info) {
                             return std::string(info.param.extension + 1);
                         });

TEST(SoundExporter, CharactersSpecialToAShellAreSpokenAsTheyStand)
{
    const QString text = QStringLiteral("She said \"pay $HOME `date` now\" \\ and then\n"
                                        "a new line with 'single' quotes; $(echo) & done.\r\nLast line");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quotes \"$x\" `y`.aiff"));
    Progress progress;
    const SoundExportResult r = exportSpeechToSound({text, voice(), path}, progress.callback(), {});
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();

    std::vector<qsizetype> direct;
    PcmRenderCallbacks callbacks;
    size_t directSamples = 0;
    callbacks.audio = [&](std::span<const int16_t> chunk) {
        directSamples += chunk.size();
        return true;
    };
    callbacks.progress = [&](qsizetype done) { direct.push_back(done); };
    ASSERT_EQ(renderSpeechToPcm({text, voice(), 0}, callbacks).message(), QString());
    // Words the synthesizer inserts itself ("dollar") are reported at offset 0; compare the words
    // of the text, in order.
    const auto wordsOf = [&](std::vector<qsizetype> offsets) {
        // Removes the synthesizer's own words at offset 0, folds repeated reports of one offset,
        // and drops the end-of-text report. Example: {0,4,4,9,0,60} with a 60-character text
        // becomes {4,9}.
        std::erase_if(offsets, [](qsizetype o) { return o == 0; });
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        std::erase(offsets, text.size());
        return offsets;
    };
    EXPECT_EQ(wordsOf(progress.done), wordsOf(direct));
    // The last word reported must be the "line" of "Last line", so the text after the CR LF was
    // spoken.
    EXPECT_EQ(wordsOf(progress.done).back(), text.lastIndexOf(u"line"));
    // espeak-ng's noise makes renderings of one text differ a little; their lengths agree.
    const size_t exported = soundprobe::decode(path, speechSampleRate()).size();
    // The exported file's decoded length must be within 5 % of the direct rendering's sample
    // count.
    EXPECT_NEAR(double(exported), double(directSamples), 0.05 * double(directSamples));
}

// Empty text must still produce a readable AAC file and exactly one progress report, at 0.
TEST(SoundExporter, EmptyTextGivesAValidShortFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.m4a"));
    Progress progress;
    const SoundExportResult r = exportSpeechToSound({QString(), voice(), path}, progress.callback(), {});
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();
    const soundprobe::Probe p = soundprobe::probe(path);
    EXPECT_EQ(p.error, QString());
    EXPECT_EQ(p.codecName, QStringLiteral("aac"));
    EXPECT_LT(p.seconds, 0.5);
    EXPECT_EQ(progress.done, std::vector<qsizetype>{0});
}

TEST(SoundExporter, CancellingStopsAndLeavesNoFile)
{
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("This sentence is one of many in a long text. ");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.m4a"));
    std::stop_source stop;
    Progress progress;
    const SoundExportResult r = exportSpeechToSound(
        {text, voice(), path},
        [&](qsizetype done, qsizetype total) {
            progress.done.push_back(done);
            // Asks to stop once progress passes 200 characters, about the fifth sentence.
            if (done > 200)
                stop.request_stop();
            (void)total;
        },
        stop.get_token());
    EXPECT_EQ(r.outcome, Outcome::Cancelled);
    // Each sentence is 45 characters, so the text is 18000 characters and progress must stop below
    // 1800.
    EXPECT_LT(progress.done.back(), text.size() / 10) << "the synthesizer stopped soon after the request";
    // Cancelling must remove the partly written file, leaving the folder empty.
    EXPECT_EQ(entriesOf(dir.path()), QStringList());
}

TEST(SoundExporter, FailuresNameTheFileAndTheReasonAndLeaveNothing)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char *name;
        QString path;
        QString voice;
        QString reason;
    } cases[] = {
        {"unwritable folder", dir.filePath(QStringLiteral("plain.txt/speech.m4a")), voice(), QStringLiteral("Not a directory")},
        {"missing folder", dir.filePath(QStringLiteral("gone/speech.m4a")), voice(), QStringLiteral("No such file")},
        {"foreign extension", dir.filePath(QStringLiteral("speech.wma")), voice(), QStringLiteral(".flac or .wav")},
        {"no voice", dir.filePath(QStringLiteral("speech.m4a")), QString(), QStringLiteral("voice")},
        {"unknown voice", dir.filePath(QStringLiteral("speech.m4a")), QStringLiteral("xx/no-such-voice"),
         QStringLiteral("xx/no-such-voice")},
    };
    // Each case must fail, and its message must hold the native form of the path and the reason's
    // text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SoundExportResult r = exportSpeechToSound({sentence, c.voice, c.path}, {}, {});
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(c.path))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(c.reason)) << r.message.toStdString();
    }
    // Only the file the test made itself may remain; no partial output from any failing case.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("plain.txt")});
}

// The rate chosen in the window reaches the file: the same text at 100 and at 300 words a minute
// lasts about three times as long, each near its words' count at that pace. Below espeak-ng's own
// slowest rate, 50 is realised by pauses between the words, as reading does.
TEST(SoundExporter, TheRateReachesTheFile)
{
    const QString text = QStringLiteral(
        "The river runs past the old mill. People come to listen to the water. Birds sing in the trees "
        "above the bank. Quiet mornings are the best time to read. Tomorrow we will take the train to the "
        "coast. Every child in town knows the baker's name. Painting the fence took four long days.");
    // Words are counted as runs between spaces, the same measure the words-a-minute check divides
    // by.
    const double words = double(text.split(u' ', Qt::SkipEmptyParts).size());
    QTemporaryDir dir;
    std::map<int, double> seconds;
    for (int rate : {50, 100, 300}) {
        SCOPED_TRACE(rate);
        const QString path = dir.filePath(QStringLiteral("rate %1.wav").arg(rate));
        const SoundExportResult r = exportSpeechToSound({text, voice(), path, rate}, {}, {});
        ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();
        seconds[rate] = soundprobe::probe(path).seconds;
        // Heard rate is words divided by minutes; it must be within 25 % of the rate asked for.
        EXPECT_NEAR(words / (seconds[rate] / 60), rate, 0.25 * rate) << "words a minute heard";
    }
    // A threefold rate should give about a third of the duration, and halving it about double.
    EXPECT_NEAR(seconds[100] / seconds[300], 3.0, 0.4);
    EXPECT_NEAR(seconds[50] / seconds[100], 2.0, 0.3);
}
