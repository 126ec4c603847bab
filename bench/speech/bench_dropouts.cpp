// Gaps in the sound of a reading while two processes keep the processors busy: three readings of
// about 40 seconds through a private PulseAudio server with a null sink, recorded from its monitor
// and placed against the engine's own rendering of the same text (SoundAlignment). A gap is
// silence over 20 ms that the rendering does not have. The peer is paplay playing that rendering
// through the same server under the same load, in turn with the readings.

#include "BenchReport.h"
#include "PrivateSoundServer.h"
#include "SoundAlignment.h"
#include "SpeechBenchSupport.h"
#include "speech/PcmRenderer.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

using namespace parlavox;
using namespace speechbench;

namespace {

constexpr double kGapMs = 20;

// The gaps of one recording against the rendering; -1 when the recording holds no sound.
int gaps(const std::vector<int16_t> &rendered, const Recording &recording, std::vector<double> &sizes)
{
    const qint64 renderedStart = firstSound(rendered), recordedStart = firstSound(recording.samples());
    if (renderedStart < 0 || recordedStart < 0)
        return -1;
    return SoundAlignment(rendered, recording.samples())
        .gapsOver(kGapMs, renderedStart, recordedStart - renderedStart, &sizes);
}

} // namespace

int main(int argc, char **argv)
{
    if (runAsLoad(argc, argv))
        return 0;
    QStandardPaths::setTestModeEnabled(true);
    PrivateSoundServer server;
    const bool haveServer = server.start(); // before the application connects to a sound server
    QApplication app(argc, argv);
    bench::NoWaitPlatform noOne;
    if (!haveServer || QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty()) {
        std::printf("speech_dropouts_under_load: no PulseAudio here (scripts/install-deps installs it)\n");
        return 0;
    }

    // About 40 seconds of speech at the default rate (5 in the short run).
    const int words = bench::sized(118, 15);
    QString text;
    while (text.count(u' ') < words)
        text += speechbench::document(400) + u' ';
    text = text.section(u' ', 0, words - 1);
    WindowMain window;
    speechbench::prepare(window, text, 1);

    // espeak-ng's first rendering after a voice is loaded differs a little from every later one.
    const QString voice = window.reading().chooseVoice();
    render(text, voice, window.SliderTalkSpeed->value());
    const std::vector<int16_t> rendered = render(text, voice, window.SliderTalkSpeed->value());
    const QString wav = server.folder() + QStringLiteral("/rendered.wav");
    if (!writeWav(wav, rendered)) {
        std::printf("could not write %s\n", qPrintable(wav));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    int ours = 0, peer = 0;
    std::vector<double> ourSizes, peerSizes;
    const int readings = bench::sized(3, 1);
    {
        BusyProcesses load(2);
        for (int i = 0; i < readings; ++i) {
            {
                const std::unique_ptr<Recording> recording = server.record(clock);
                recording->waitUntilFlowing();
                window.ReadFromStart();
                if (!QTest::qWaitFor([&] { return !window.reading().isReading(); }, 180'000))
                    std::printf("(a reading did not end within three minutes)\n");
                QTest::qWait(300);
                recording->finish();
                const int n = gaps(rendered, *recording, ourSizes);
                ours += std::max(n, 0);
                if (n < 0)
                    std::printf("(a reading was not heard)\n");
            }
            {
                const std::unique_ptr<Recording> recording = server.record(clock);
                recording->waitUntilFlowing();
                if (!server.play(wav))
                    std::printf("(paplay failed)\n");
                QTest::qWait(300);
                recording->finish();
                peer += std::max(gaps(rendered, *recording, peerSizes), 0);
            }
        }
    }
    auto list = [](const std::vector<double> &sizes) {
        std::string text;
        for (double ms : sizes)
            text += (text.empty() ? "" : ", ") + std::to_string(int(ms)) + " ms";
        return text.empty() ? std::string("none") : text;
    };
    std::printf("(%d readings of %.1f s with two busy processes; gaps over %.0f ms: ours %s; paplay %s)\n", readings,
                double(rendered.size()) / kRecordRate, kGapMs, list(ourSizes).c_str(), list(peerSizes).c_str());
    bench::report({"speech_dropouts_under_load", double(ours), "gaps", "paplay of the same rendering", double(peer),
                   "no gap over 20 ms the rendering does not have", ours == 0});
    return noOne.questionsAsked == 0 ? 0 : 1;
}
