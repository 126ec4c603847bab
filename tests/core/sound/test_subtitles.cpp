/*
 * Tests subtitle output in two layers. CueLayout cases feed subtitleCues synthetic word timings,
 * ten samples per character at 1000 Hz so that samples equal milliseconds. They check that each
 * cue fits the line limits, starts at its first word's time and ends where the next begins, and
 * that the cues joined in order rebuild the sentences. Smaller tests cover the path and
 * format-name helpers and WebVTT escaping read back through subtitlereader. TimedExport runs real
 * espeak-ng exports, decodes the audio and checks that sentence-opening cues start within 20 ms of
 * the heard onset, and that a cancelled export or an unwritable subtitle path leaves no new files.
 */
#include "SoundProbe.h"
#include "SubtitleReader.h"
#include "sound/SoundExporter.h"
#include "sound/Subtitles.h"
#include "speech/EspeakEngine.h"
#include "speech/PcmRenderer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stop_token>

using namespace parlavox;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A missing or unreadable file reads as empty, which the callers' comparisons then fail on.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cue texts read in order and gathered until they make the next sentence: each sentence must be
// made of whole cues, and nothing else may be left.
void expectCuesMakeTheSentences(const std::vector<QString> &cueTexts, const QStringList &sentences)
{
    // s indexes the sentence being built; gathered holds the cues of that sentence joined with
    // single spaces.
    qsizetype s = 0;
    QString gathered;
    for (const QString &cue : cueTexts) {
        gathered = gathered.isEmpty() ? cue : gathered + u' ' + cue;
        ASSERT_LT(s, sentences.size()) << "a cue after the last sentence: " << cue.toStdString();
        // A prefix test lets one sentence span several cues. Cues are joined with a space, so a
        // word split across cues must appear with a space in the expected sentence, as in the
        // long-word case.
        ASSERT_TRUE(sentences[s].startsWith(gathered))
            << "cue \"" << cue.toStdString() << "\" is not the next part of \"" << sentences[s].toStdString() << '"';
        // Only an exact match closes a sentence; a cue that reaches past it fails the prefix test
        // on the next round.
        if (gathered == sentences[s]) {
            ++s;
            gathered.clear();
        }
    }
    // Every sentence must have been closed by some cue.
    EXPECT_EQ(s, sentences.size()) << "sentences without a cue";
    // A partly gathered sentence at the end means the last cues stopped short.
    EXPECT_TRUE(gathered.isEmpty());
}

// Words at the offsets where the text's words start, ten samples per character, as a stand-in
// for the synthesizer.
std::vector<PcmWord> wordsEveryTenSamplesPerCharacter(const QString &text)
{
    std::vector<PcmWord> words;
    const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The start offset times ten is the sample: a word at character 5 starts at sample 50.
        words.push_back({m.capturedStart(), m.capturedLength(), m.capturedStart() * 10});
    }
    return words;
}

struct LayoutCase {
    const char *name;
    QString text;
    // Runs of spaces and line breaks become one space here, as the cues join them.
    QStringList sentences; // blanks collapsed
};

class CueLayout : public testing::TestWithParam<LayoutCase>
{};

} // namespace

TEST_P(CueLayout, CuesHoldTheSentencesInLinesThatFitAndStartAtTheirFirstWord)
{
    const LayoutCase c = GetParam();
    const std::vector<PcmWord> words = wordsEveryTenSamplesPerCharacter(c.text);
    const int sampleRate = 1000; // one sample a millisecond: the times are the samples
    // The end lies at least 500 samples past the last word's start, so the last cue has time to
    // end.
    const int64_t total = c.text.size() * 10 + 500;
    // Every layout runs through all three formats; LRC gets one line per cue and no length limits.
    for (SubtitleFormat format : {SubtitleFormat::WebVtt, SubtitleFormat::SubRip, SubtitleFormat::Lrc}) {
        SCOPED_TRACE(subtitleExtension(format).toStdString());
        const QList<SubtitleCue> cues = subtitleCues(c.text, words, sampleRate, total, format);
        std::vector<QString> texts;
        qsizetype searchFrom = 0;
        for (qsizetype i = 0; i < cues.size(); ++i) {
            const SubtitleCue &cue = cues[i];
            // The lines are rejoined with a space to compare with the sentences.
            texts.push_back(cue.lines.join(u' '));
            if (format == SubtitleFormat::Lrc) {
                EXPECT_EQ(cue.lines.size(), 1);
            } else {
                EXPECT_LE(cue.lines.size(), subtitleCueLines) << texts.back().toStdString();
                for (const QString &line : cue.lines)
                    EXPECT_LE(line.size(), subtitleLineCharacters) << line.toStdString();
            }
            // The cue starts with the first word the synthesizer reached at or after its text.
            const qsizetype at = c.text.indexOf(cue.lines.first().section(u' ', 0, 0), searchFrom);
            ASSERT_GE(at, 0);
            searchFrom = at + 1;
            // For example, a cue whose text starts at character 4 maps to the word at position 4
            // and so to sample 40.
            const auto first = std::find_if(words.begin(), words.end(), [&](const PcmWord &w) { return w.position >= at; });
            ASSERT_NE(first, words.end());
            EXPECT_EQ(cue.startMs, first->sample) << texts.back().toStdString();
            EXPECT_LT(cue.startMs, cue.endMs);
            // Cues tile the time line: each ends where the next starts, and the last ends at
            // total.
            EXPECT_EQ(cue.endMs, i + 1 < cues.size() ? cues[i + 1].startMs : total);
        }
        expectCuesMakeTheSentences(texts, c.sentences);
    }
}

// The cases cover runs of blanks, a sentence too long for one cue, line breaks as sentence ends, a
// word longer than a line, and characters that take two UTF-16 code units each in a QString.
INSTANTIATE_TEST_SUITE_P(
    Texts, CueLayout,
    testing::Values(
        LayoutCase{"short_sentences", QStringLiteral("One. Two words!  Three   more words?"),
                   {"One.", "Two words!", "Three more words?"}},
        LayoutCase{"a_long_sentence_takes_several_cues",
                   QStringLiteral("This sentence goes on and on, far past the two lines of forty-two characters "
                                  "that one cue can show, so it must be cut into parts that each fit. Short."),
                   {"This sentence goes on and on, far past the two lines of forty-two characters that one "
                    "cue can show, so it must be cut into parts that each fit.",
                    "Short."}},
        LayoutCase{"line_breaks_end_a_sentence", QStringLiteral("A heading\n\nThe text under it.\r\nLast line"),
                   {"A heading", "The text under it.", "Last line"}},
        LayoutCase{"a_word_longer_than_a_line",
                   QStringLiteral("See https://example.org/a/very/long/address/that/never/ends/at/all now."),
                   // cut after 42 characters
                   {"See https://example.org/a/very/long/address/th at/never/ends/at/all now."}},
        LayoutCase{"letters_outside_the_basic_plane", QStringLiteral("𝔘𝔫𝔦𝔠𝔬𝔡𝔢 letters here. 😀 Done."),
                   {"𝔘𝔫𝔦𝔠𝔬𝔡𝔢 letters here.", "😀 Done."}}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST(Subtitles, FileNamesAndFormatNames)
{
    // Only the last suffix of the file name is replaced; a dot in a folder name is left alone, and
    // a name without a suffix gets one appended.
    EXPECT_EQ(subtitlePathFor(QStringLiteral("/a/b.c/talk.mp3"), SubtitleFormat::WebVtt), QStringLiteral("/a/b.c/talk.vtt"));
    EXPECT_EQ(subtitlePathFor(QStringLiteral("talk.v2.opus"), SubtitleFormat::SubRip), QStringLiteral("talk.v2.srt"));
    EXPECT_EQ(subtitlePathFor(QStringLiteral("/a/b.c/talk"), SubtitleFormat::Lrc), QStringLiteral("/a/b.c/talk.lrc"));
    // Format names are matched regardless of case and of a leading dot; unknown or empty names
    // give nullopt.
    EXPECT_EQ(subtitleFormatNamed(QStringLiteral("VTT")), SubtitleFormat::WebVtt);
    EXPECT_EQ(subtitleFormatNamed(QStringLiteral(".srt")), SubtitleFormat::SubRip);
    EXPECT_EQ(subtitleFormatNamed(QStringLiteral("lrc")), SubtitleFormat::Lrc);
    EXPECT_EQ(subtitleFormatNamed(QStringLiteral("ass")), std::nullopt);
    EXPECT_EQ(subtitleFormatNamed(QString()), std::nullopt);
}

TEST(Subtitles, WebVttEscapesWhatWouldBeMarkup)
{
    // Angle brackets, ampersand and the timing arrow must be written as entities, and reading the
    // file back must restore the original text.
    const QString text = QStringLiteral("Use <b> & --> here.");
    const QByteArray file = subtitleFileContents(
        SubtitleFormat::WebVtt,
        subtitleCues(text, wordsEveryTenSamplesPerCharacter(text), 1000, 1000, SubtitleFormat::WebVtt));
    EXPECT_TRUE(file.contains("Use &lt;b&gt; &amp; --&gt; here.")) << file.toStdString();
    const subtitlereader::File read = subtitlereader::readBlocks(QString::fromUtf8(file), true);
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.cues.size(), 1u);
    EXPECT_EQ(read.cues[0].text(), text);
}

namespace {

// Sentences of a few words, each after a pause, so that every cue starts where sound follows
// silence; the third is long enough to take two cues. Words open with stops ("p", "t", "k"),
// whose silent closure comes before anything is heard.
const QStringList fixtureSentences{
    QStringLiteral("People come to listen to the water."),
    QStringLiteral("Keep the door closed when it rains."),
    QStringLiteral("Tomorrow we will take the early train along the coast and then walk to the old "
                   "lighthouse above the harbour."),
    QStringLiteral("Birds sing in the trees!"),
    QStringLiteral("Can you hear them?"),
};

// The onset of sound at or after `fromMs` in decoded audio: the first 2 ms window whose loudness
// passes -40 dBFS.
double onsetMs(const std::vector<int16_t> &samples, int rate, double fromMs)
{
    // A 2 ms window is 22050 / 500 = 44 samples; stepping by a quarter window, 11 samples, places
    // the onset to about half a millisecond.
    const size_t window = size_t(rate) / 500;
    // A negative start is clamped to 0, and the loop stops once a full window no longer fits.
    for (size_t at = size_t(std::max(0.0, fromMs) * rate / 1000); at + window <= samples.size(); at += window / 4) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        // -40 dBFS of full scale 32768 is 32768 × 10^-2 ≈ 328.
        if (std::sqrt(sum / double(window)) > 328)
            return double(at) * 1000 / rate;
    }
    // -1 when no window is loud enough.
    return -1;
}

struct TimedCase {
    const char *audio; // the sound file's extension
    SubtitleFormat format;
};
void PrintTo(const TimedCase &c, std::ostream *os) { *os << c.audio; }

class TimedExport : public testing::TestWithParam<TimedCase>
{};

} // namespace

TEST_P(TimedExport, CuesReadBackInOrderWithTheSentencesAndStartWhereTheirFirstWordIsHeard)
{
    const TimedCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talk") + QLatin1String(c.audio));
    // Two spaces between sentences; the cues collapse them, so they still match fixtureSentences.
    const QString text = fixtureSentences.join(QStringLiteral("  "));
    const SoundExportRequest request{text, EspeakEngine::instance().defaultVoiceIdentifier(), path, 0, c.format};
    // With no progress callback and no stop token, the export runs to the end.
    const SoundExportResult r = exportSpeechToSound(request, {}, {});
    ASSERT_EQ(r.outcome, SoundExportResult::Outcome::Saved) << r.message.toStdString();
    const QString subtitles = subtitlePathFor(path, c.format);
    // Exactly the sound file and its subtitle file, sorted to match the listing.
    QStringList expected{QFileInfo(path).fileName(), QFileInfo(subtitles).fileName()};
    expected.sort();
    ASSERT_EQ(entriesOf(dir.path()), expected);

    const subtitlereader::File file = subtitlereader::read(subtitles, QString::fromUtf8(contentsOf(subtitles)));
    ASSERT_EQ(file.error, QString());
    std::vector<QString> texts;
    for (const subtitlereader::Cue &cue : file.cues)
        texts.push_back(cue.text());
    expectCuesMakeTheSentences(texts, fixtureSentences);
    // Five sentences give five cues except in WebVTT and SubRip, where the long third sentence
    // takes two; LRC keeps it in one.
    ASSERT_EQ(file.cues.size(), size_t(c.format == SubtitleFormat::Lrc ? 5 : 6));

    const int rate = 22050;
    // Decoded at 22050 Hz, so sample indexes turn into milliseconds with the same rate.
    const std::vector<int16_t> audio = soundprobe::decode(path, rate);
    const double seconds = double(audio.size()) / rate;
    for (size_t i = 0; i < file.cues.size(); ++i) {
        const subtitlereader::Cue &cue = file.cues[i];
        SCOPED_TRACE(cue.text().toStdString());
        if (i > 0) {
            EXPECT_LT(file.cues[i - 1].startMs, cue.startMs) << "in order";
        }
        // A negative end means the format stored none, as LRC lines carry only a start time, and
        // the end checks are skipped.
        if (cue.endMs >= 0) {
            EXPECT_LT(cue.startMs, cue.endMs);
            // The last cue has no neighbour, so its end is compared with itself.
            EXPECT_EQ(cue.endMs, i + 1 < file.cues.size() ? file.cues[i + 1].startMs : cue.endMs) << "no overlap, no gap";
        }
        // No cue may start after the audio ends.
        EXPECT_LT(cue.startMs, seconds * 1000);
        // Sentence-opening cues follow a pause: their first word is heard where sound starts again.
        const bool opensASentence = std::any_of(fixtureSentences.begin(), fixtureSentences.end(),
                                                [&](const QString &sentence) { return sentence.startsWith(cue.text()); });
        if (!opensASentence)
            continue; // the second part of a long sentence: no pause to hear it by
        // The search starts 200 ms before the cue, so an onset slightly earlier than the cue is
        // still found, within a 20 ms tolerance.
        const double heard = onsetMs(audio, rate, double(cue.startMs) - 200);
        EXPECT_NEAR(double(cue.startMs), heard, 20.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TimedExport,
                         testing::Values(TimedCase{".wav", SubtitleFormat::WebVtt},
                                         TimedCase{".mp3", SubtitleFormat::SubRip},
                                         TimedCase{".opus", SubtitleFormat::Lrc},
                                         TimedCase{".m4a", SubtitleFormat::WebVtt},
                                         TimedCase{".aac", SubtitleFormat::SubRip}),
                         [](const testing::TestParamInfo<TimedCase> &info) {
                             // Test names join the audio extension and the subtitle extension,
                             // each without its dot.
                             return std::string(info.param.audio + 1) + "_"
                                    + subtitleExtension(info.param.format).mid(1).toStdString();
                         });

TEST(TimedExport, CancelLeavesNeitherFile)
{
    QString text;
    // 300 copies of a 45-character sentence make 13500 characters, far beyond the point where the
    // stop comes.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("This sentence is one of many in a long text. ");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mp3"));
    std::stop_source stop;
    const SoundExportResult r = exportSpeechToSound(
        {text, EspeakEngine::instance().defaultVoiceIdentifier(), path, 0, SubtitleFormat::SubRip},
        [&](qsizetype done, qsizetype) {
            // Once the first progress value passes 500 the export is cancelled, early in the text.
            if (done > 500)
                stop.request_stop();
        },
        stop.get_token());
    EXPECT_EQ(r.outcome, SoundExportResult::Outcome::Cancelled);
    // Neither the partial MP3 nor the SubRip file may remain.
    EXPECT_EQ(entriesOf(dir.path()), QStringList());
}

TEST(TimedExport, TimedTextThatCannotBeWrittenLeavesTheOlderSoundFileAsItWas)
{
    // Where the timed text would go: a folder, and a link to a device.
    const struct {
        const char *name;
        // Puts something that cannot be written as a file at the subtitle path, and returns
        // whether that worked.
        std::function<bool(const QString &)> block;
        QString reason;
    } cases[] = {
        {"folder", [](const QString &p) { return QDir().mkdir(p); }, QString()},
        {"link to a device", [](const QString &p) { return QFile::link(QStringLiteral("/dev/null"), p); },
         QStringLiteral("device")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // A sound file already on disk whose bytes must come through the failed export.
        const QString path = dir.filePath(QStringLiteral("talk.wav"));
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older file");
        older.close();
        const QString timed = dir.filePath(QStringLiteral("talk.vtt"));
        ASSERT_TRUE(c.block(timed));

        // Only the first sentence, to keep each export short.
        const SoundExportResult r = exportSpeechToSound({fixtureSentences.first(),
                                                         EspeakEngine::instance().defaultVoiceIdentifier(), path, 0,
                                                         SubtitleFormat::WebVtt},
                                                        {}, {});
        EXPECT_EQ(r.outcome, SoundExportResult::Outcome::Failed);
        EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(timed))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(c.reason)) << r.message.toStdString();
        // The blocker stays and nothing else was added.
        EXPECT_EQ(entriesOf(dir.path()), (QStringList{QStringLiteral("talk.vtt"), QStringLiteral("talk.wav")}));
        // The older talk.wav keeps its bytes, so a failing subtitle file also stops the sound file
        // from being replaced.
        EXPECT_EQ(contentsOf(path), QByteArray("older file"));
    }
}
