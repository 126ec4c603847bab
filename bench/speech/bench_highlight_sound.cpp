// When each word's highlight appears against the moment its sound is heard, through a real
// PulseAudio server (a private one with a null sink, started here and recorded from its monitor).
// The onsets come from the engine's own rendering of the same text, placed on the recording by
// the first sound of each; the recording is placed on the clock by the moments its data arrive
// (the earliest arrival of each sample count, less nothing: parec runs with 5 ms latency).

#include "BenchReport.h"
#include "SpeechBenchSupport.h"
#include "speech/PcmRenderer.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <map>

using namespace parlavox;

namespace {

constexpr int kRate = 22050;

// The first sample of `samples` from which 5 ms hold sound.
qint64 firstSound(const std::vector<int16_t> &samples)
{
    const size_t window = kRate / 200;
    for (size_t i = 0; i + window < samples.size(); i += window / 4) {
        int peak = 0;
        for (size_t k = i; k < i + window; ++k)
            peak = std::max(peak, std::abs(int(samples[k])));
        if (peak > 300)
            return qint64(i);
    }
    return -1;
}

// A PulseAudio server of this benchmark's own, with the null sink "rec".
class PrivateSoundServer
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("HOME"), m_dir.path());
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--log-level=0"), QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=rec"),
                        QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix")});
        const QString socket = m_dir.filePath(QStringLiteral("pulse/native"));
        if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 10'000))
            return false;
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        return true;
    }
    void startRecording(const QElapsedTimer &clock)
    {
        QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, &m_recorder, [this, &clock] {
            m_bytes += m_recorder.readAllStandardOutput();
            const double now = clock.nsecsElapsed() / 1e6;
            // The wall time of sample 0 is at most this arrival less the samples before it.
            m_zeroMs = std::min(m_zeroMs, now - double(m_bytes.size() / 2) * 1000.0 / kRate);
        });
        m_recorder.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("rec.monitor"),
                                                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                                   QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=5")});
        m_recorder.waitForStarted();
        QTest::qWait(500); // recording runs before the reading starts
    }
    // Ends the recording; answers its samples and the clock's time of its first sample.
    std::vector<int16_t> stopRecording(double &zeroMs)
    {
        QObject::disconnect(&m_recorder, nullptr, nullptr, nullptr);
        m_recorder.terminate();
        m_recorder.waitForFinished(5000);
        zeroMs = m_zeroMs;
        std::vector<int16_t> samples(size_t(m_bytes.size() / 2));
        std::memcpy(samples.data(), m_bytes.constData(), samples.size() * 2);
        return samples;
    }
    ~PrivateSoundServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_bytes;
    double m_zeroMs = 1e300;
};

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

    // The engine's own rendering: each word's first sample, and the first sound.
    std::vector<int16_t> rendered;
    std::map<qsizetype, qint64> wordSample;
    PcmRenderCallbacks callbacks;
    callbacks.audio = [&](std::span<const int16_t> s) {
        rendered.insert(rendered.end(), s.begin(), s.end());
        return true;
    };
    callbacks.word = [&](const PcmWord &w) { wordSample.emplace(w.position, w.sample); };
    renderSpeechToPcm({text, window.reading().chooseVoice(), window.SliderTalkSpeed->value()}, callbacks);

    QElapsedTimer clock;
    clock.start();
    std::map<qsizetype, double> shown; // word start -> when its highlight appeared
    QObject::connect(window.EditFieldMemo, &QPlainTextEdit::selectionChanged, &window, [&] {
        const QTextCursor c = window.EditFieldMemo->textCursor();
        if (c.hasSelection())
            shown.emplace(c.selectionStart(), clock.nsecsElapsed() / 1e6);
    });
    server.startRecording(clock);
    window.ReadFromStart();
    if (!QTest::qWaitFor([&] { return !window.reading().isReading(); }, 120'000))
        std::printf("(the reading did not end within two minutes)\n");
    QTest::qWait(300);
    double zeroMs = 0;
    const std::vector<int16_t> recorded = server.stopRecording(zeroMs);

    const qint64 recordedStart = firstSound(recorded);
    const qint64 renderedStart = firstSound(rendered);
    std::vector<double> lags;
    int missed = 0;
    for (const auto &[position, sample] : wordSample) {
        const auto it = shown.find(position);
        if (it == shown.end()) {
            ++missed;
            continue;
        }
        const qint64 recordedSample = recordedStart + (sample - renderedStart);
        const double heardMs = zeroMs + double(recordedSample) * 1000.0 / kRate;
        lags.push_back(it->second - heardMs);
    }
    std::vector<double> absolute;
    for (double lag : lags)
        absolute.push_back(std::abs(lag));
    const double median = bench::median(lags);
    const double p90 = bench::percentile(absolute, 90);
    std::printf("(%zu words, %d missed; first sound at %lld of the recording)\n", wordSample.size(), missed,
                static_cast<long long>(recordedStart));
    bench::report({"speech_highlight_lag_median", median, "ms", "p90 of |lag|", p90,
                   "median < 20 ms, p90 < 40 ms, no word missed",
                   recordedStart >= 0 && std::abs(median) < 20 && p90 < 40 && missed == 0});
    return noOne.questionsAsked == 0 ? 0 : 1;
}
