// When each word's highlight appears against the moment its sound is heard, through a real
// PulseAudio server (a private one with a null sink, started here and recorded from its monitor).
// Each word's onset comes from the engine's own rendering of the same text, placed on the
// recording around that word (SoundAlignment); the recording is placed on the clock by the
// moments its data arrive.

#include "BenchReport.h"
#include "PrivateSoundServer.h"
#include "SoundAlignment.h"
#include "SpeechBenchSupport.h"
#include "speech/AudioSinkOutput.h"
#include "speech/PcmRenderer.h"
#include "speech/SpeechAudioOutput.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QMediaDevices>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace parlavox;
using namespace speechbench;

namespace {

struct Rendering {
    std::vector<int16_t> samples;
    std::map<qsizetype, qint64> wordSample; // word start -> its first sample
};

Rendering renderWithWords(const QString &text, const QString &voice, int rate)
{
    Rendering r;
    PcmRenderCallbacks callbacks;
    callbacks.audio = [&](std::span<const int16_t> s) {
        r.samples.insert(r.samples.end(), s.begin(), s.end());
        return true;
    };
    callbacks.word = [&](const PcmWord &w) { r.wordSample.emplace(w.position, w.sample); };
    (void)renderSpeechToPcm({text, voice, rate}, callbacks);
    return r;
}

struct Lags {
    std::vector<double> ms; // highlight less heard onset, one for each word highlighted
    int missed = 0;
};

// How the sound server stands when reading starts: playing already (its sink running, as a
// sound card in use), or slow to begin (the null sink still in the first stretch it plays for a
// new recording, as a sink waking from suspension): then only the first word is looked at.
enum class Sink { Running, SlowToStart };

// One reading from the start, recorded; each word's highlight against its heard onset.
Lags measure(WindowMain &window, const PrivateSoundServer &server, const Rendering &reference, Sink sink)
{
    QElapsedTimer clock;
    clock.start();
    std::map<qsizetype, double> shown; // word start -> when its highlight appeared
    const auto watch = QObject::connect(window.EditFieldMemo, &QPlainTextEdit::selectionChanged, &window, [&] {
        const QTextCursor c = window.EditFieldMemo->textCursor();
        if (c.hasSelection())
            shown.emplace(c.selectionStart(), clock.nsecsElapsed() / 1e6);
    });
    const std::unique_ptr<Recording> recording = server.record(clock);
    if (sink == Sink::Running)
        recording->waitUntilFlowing();
    window.ReadFromStart();
    if (sink == Sink::SlowToStart) {
        if (!QTest::qWaitFor([&] { return shown.size() >= 2; }, 30'000))
            std::printf("(no word shown within 30 s)\n");
        window.StopReading();
    }
    if (!QTest::qWaitFor([&] { return !window.reading().isReading(); }, 120'000))
        std::printf("(the reading did not end within two minutes)\n");
    QTest::qWait(300);
    QObject::disconnect(watch);
    recording->finish();

    Lags lags;
    const qint64 recordedStart = firstSound(recording->samples());
    const qint64 renderedStart = firstSound(reference.samples);
    if (recordedStart < 0 || renderedStart < 0) {
        lags.missed = int(reference.wordSample.size());
        return lags;
    }
    const SoundAlignment alignment(reference.samples, recording->samples());
    qint64 offset = recordedStart - renderedStart;
    for (const auto &[position, sample] : reference.wordSample) {
        if (sink == Sink::SlowToStart && !lags.ms.empty())
            break;
        if (const std::optional<qint64> here = alignment.offsetAt(sample, offset, kRecordRate / 5))
            offset = *here;
        const auto it = shown.find(position);
        if (it == shown.end()) {
            ++lags.missed;
            continue;
        }
        const double heardMs = recording->zeroMs() + double(sample + offset) * 1000.0 / kRecordRate;
        lags.ms.push_back(it->second - heardMs);
        if (std::getenv("PARLAVOX_BENCH_VERBOSE"))
            std::fprintf(stderr, "word at %lld: %.1f ms\n", static_cast<long long>(position), lags.ms.back());
    }
    return lags;
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    PrivateSoundServer server;
    const bool haveServer = server.start(); // before the application connects to a sound server
    QApplication app(argc, argv);
    bench::NoWaitPlatform noOne;
    if (!haveServer) {
        std::printf("speech_highlight_against_sound: no PulseAudio here (scripts/install-deps installs it)\n");
        return 0;
    }

    // A paragraph of about 100 words.
    QString text;
    while (text.count(u' ') < 99)
        text += speechbench::document(400) + u' ';
    text = text.section(u' ', 0, bench::sized(99, 19));
    WindowMain window;
    speechbench::prepare(window, text, 0);

    // espeak-ng's first rendering after a voice is loaded pauses a little less at some sentence
    // ends than every later one: the reference is a later one, as the reading is.
    const QString voice = window.reading().chooseVoice();
    renderWithWords(text, voice, window.SliderTalkSpeed->value());
    const Rendering reference = renderWithWords(text, voice, window.SliderTalkSpeed->value());

    // The program's clock, and QAudioSink's processedUSecs as it stands for comparison, in turn.
    AudioSinkOutput::Clock clock = AudioSinkOutput::Clock::Corrected;
    setSpeechAudioOutputFactory([&clock] {
        return std::make_unique<AudioSinkOutput>(QMediaDevices::defaultAudioOutput(), clock);
    });
    Lags ours, reported;
    std::vector<double> ourFirst, reportedFirst; // the first word's lag with a sink slow to start
    for (int round = 0; round < bench::sized(2, 1); ++round) {
        for (const auto kind : {AudioSinkOutput::Clock::Corrected, AudioSinkOutput::Clock::AsReported}) {
            clock = kind;
            const bool corrected = kind == AudioSinkOutput::Clock::Corrected;
            const Lags lags = measure(window, server, reference, Sink::Running);
            Lags &all = corrected ? ours : reported;
            all.ms.insert(all.ms.end(), lags.ms.begin(), lags.ms.end());
            all.missed += lags.missed;
            const Lags first = measure(window, server, reference, Sink::SlowToStart);
            (corrected ? ourFirst : reportedFirst).push_back(first.ms.empty() ? 1e9 : first.ms.front());
        }
    }
    setSpeechAudioOutputFactory({});

    struct Summary {
        double median, p90, earliest;
    };
    auto summary = [](const Lags &lags) {
        std::vector<double> absolute;
        for (double lag : lags.ms)
            absolute.push_back(std::abs(lag));
        return Summary{bench::median(lags.ms), bench::percentile(absolute, 90),
                       lags.ms.empty() ? 0 : *std::min_element(lags.ms.begin(), lags.ms.end())};
    };
    const Summary a = summary(ours), b = summary(reported);
    std::printf("(%zu words a reading, %d and %d missed; the peer is the same reading with QAudioSink's "
                "processedUSecs as the clock, uncorrected)\n",
                reference.wordSample.size(), ours.missed, reported.missed);
    const std::string peer = "QAudioSink processedUSecs uncorrected";
    bench::report({"speech_highlight_lag_median", a.median, "ms", peer, b.median, "median < 20 ms, no word missed",
                   std::abs(a.median) < 20 && ours.missed == 0});
    bench::report({"speech_highlight_lag_p90", a.p90, "ms", peer, b.p90, "p90 of |lag| < 40 ms", a.p90 < 40});
    bench::report({"speech_highlight_earliest", a.earliest, "ms", peer, b.earliest,
                   "no highlight more than 40 ms before its sound", a.earliest > -40});
    const double first = *std::min_element(ourFirst.begin(), ourFirst.end());
    bench::report({"speech_highlight_first_word_slow_sink", first, "ms", peer,
                   *std::min_element(reportedFirst.begin(), reportedFirst.end()),
                   "first word no more than 40 ms before its sound", first > -40 && first < 1e9});
    return noOne.questionsAsked == 0 ? 0 : 1;
}
