// Timed text: every cue's start in a WebVTT file written beside an .mp3, against its first word's
// onset in that .mp3 as a player decodes it: from the synthesizer's event for the word in that very
// rendering, the first millisecond loud enough to hear. (Two renderings of one text differ by tens
// of milliseconds, so the reference must come from the same one.) The peer is the timing a writer
// without the word events could give: cues spread over the sound in proportion to their characters.
//
//   bench_subtitle_timing [WORDS]   (default: 3000 words, in sentences of seven)

#include "BenchReport.h"
#include "BenchText.h"
#include "SoundProbe.h"
#include "SubtitleReader.h"

#include "sound/SoundExporter.h"
#include "speech/EspeakEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace parlavox;

namespace {

// Where the word that begins at sample `from` is first heard: the first 1 ms window louder than
// -40 dBFS before `to` (the next word's event); `from` itself when none is.
int64_t heardFrom(const std::vector<int16_t> &samples, int64_t from, int64_t to, int rate)
{
    const int64_t window = rate / 1000;
    for (int64_t at = from; at + window <= std::min<int64_t>(to, int64_t(samples.size())); ++at) {
        double sum = 0;
        for (int64_t i = at; i < at + window; ++i)
            sum += double(samples[size_t(i)]) * samples[size_t(i)];
        if (std::sqrt(sum / double(window)) > 328)
            return at;
    }
    return from;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int wordCount = argc > 1 ? std::atoi(argv[1]) : 3000;
    // Seven words stay within one cue of two lines: every cue is a sentence.
    const QString text = benchtext::makeText(wordCount, 7);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("timed.mp3"));
    const SoundExportResult result = exportSpeechToSound(
        {text, EspeakEngine::instance().defaultVoiceIdentifier(), path, 0, SubtitleFormat::WebVtt}, {}, {});
    if (result.outcome != SoundExportResult::Outcome::Saved) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(result.message));
        return 1;
    }
    QFile vtt(subtitlePathFor(path, SubtitleFormat::WebVtt));
    if (!vtt.open(QIODevice::ReadOnly))
        return 1;
    const subtitlereader::File cues = subtitlereader::readBlocks(QString::fromUtf8(vtt.readAll()), true);
    const int rate = speechSampleRate();
    const std::vector<int16_t> heard = soundprobe::decode(path, rate);
    const std::vector<PcmWord> &words = result.words;
    if (!cues.error.isEmpty() || cues.cues.empty() || words.empty() || heard.empty()) {
        std::fprintf(stderr, "the timed text or the sound could not be read back: %s\n", qPrintable(cues.error));
        return 1;
    }
    const double totalMs = double(heard.size()) * 1000 / rate;

    double worst = 0, peerWorst = 0;
    size_t measured = 0, word = 0;
    qsizetype searchFrom = 0;
    for (size_t i = 0; i < cues.cues.size(); ++i) {
        const subtitlereader::Cue &cue = cues.cues[i];
        const qsizetype at = text.indexOf(cue.text(), searchFrom);
        if (at < 0) {
            std::fprintf(stderr, "cue %zu is not the text's next sentence\n", i + 1);
            return 1;
        }
        searchFrom = at + 1;
        while (word < words.size() && words[word].position < at)
            ++word;
        if (word >= words.size())
            return 1;
        const int64_t next = word + 1 < words.size() ? words[word + 1].sample : int64_t(heard.size());
        const double heardMs = double(heardFrom(heard, words[word].sample, next, rate)) * 1000 / rate;
        const double proportional = totalMs * double(at) / double(text.size());
        worst = std::max(worst, std::abs(double(cue.startMs) - heardMs));
        peerWorst = std::max(peerWorst, std::abs(proportional - heardMs));
        ++measured;
    }
    std::printf("%zu cues measured\n", measured);
    bench::report({"subtitle_cue_start_max_error", worst, "ms", "cues placed by characters", peerWorst,
                   "max error < 20 ms", worst < 20});
    return 0;
}
