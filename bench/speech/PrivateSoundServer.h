#pragma once

// Shared by the benchmarks that listen to the program: a PulseAudio server of the benchmark's own
// with a null sink "rec" (no sound card needed), a recorder on its monitor that places every
// recorded sample on the benchmark's clock, `paplay` as a peer that plays through the same
// server, and busy processes that load the processors.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace speechbench {

constexpr int kRecordRate = 22050; // the engine's own rate: recording and rendering compare sample by sample

// A benchmark started with this argument only keeps one processor busy until it is killed.
inline bool runAsLoad(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--busy") != 0)
        return false;
    volatile std::uint64_t x = 1;
    for (;;)
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
}

// `count` processes, each keeping one processor busy while this object lives.
class BusyProcesses
{
public:
    explicit BusyProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--busy")});
            p->waitForStarted();
            m_processes.push_back(std::move(p));
        }
    }
    ~BusyProcesses()
    {
        for (auto &p : m_processes) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// A recording of the null sink's monitor. parec hands over its data a few milliseconds after the
// server renders it; each arrival bounds the clock time of the first sample from above (the
// arrival less the samples before it), and the least bound is taken. The monitor sends nothing
// while no stream plays, so the recording begins with the first stream.
class Recording
{
public:
    Recording(const QProcessEnvironment &env, const QElapsedTimer &clock) : m_clock(clock)
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] {
            m_bytes += m_parec.readAllStandardOutput();
            const double now = m_clock.nsecsElapsed() / 1e6;
            m_zeroMs = std::min(m_zeroMs, now - double(m_bytes.size() / 2) * 1000.0 / kRecordRate);
        });
        m_parec.setProcessEnvironment(env);
        m_parec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("rec.monitor"),
                                                QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=5")});
        m_parec.waitForStarted();
    }
    ~Recording() { finish(); }

    // Ends the recording; from then on samples() and zeroMs() are final.
    void finish()
    {
        if (m_parec.state() == QProcess::NotRunning)
            return;
        QObject::disconnect(&m_parec, nullptr, nullptr, nullptr);
        m_parec.terminate();
        m_parec.waitForFinished(5000);
        m_samples.resize(size_t(m_bytes.size() / 2));
        std::memcpy(m_samples.data(), m_bytes.constData(), m_samples.size() * 2);
    }
    const std::vector<int16_t> &samples() const { return m_samples; }
    // The clock time (ms) of sample 0; meaningless before the first data arrived.
    double zeroMs() const { return m_zeroMs; }
    // Waits until data arrive. The null sink plays its first stretch (about two seconds) for the
    // monitor alone when the recording starts, and a stream that comes meanwhile waits for its
    // end; afterwards a new stream sounds within milliseconds, as on a running sound card.
    bool waitUntilFlowing()
    {
        const bool flowing = QTest::qWaitFor([this] { return !m_bytes.isEmpty(); }, 10'000);
        QTest::qWait(100);
        return flowing;
    }
    // The recording's sample at clock time `ms`.
    qint64 sampleAt(double ms) const { return qint64((ms - m_zeroMs) * kRecordRate / 1000.0); }

private:
    const QElapsedTimer &m_clock;
    QProcess m_parec;
    QByteArray m_bytes;
    std::vector<int16_t> m_samples;
    double m_zeroMs = 1e300;
};

// The first sample from `from` on at which 5 ms hold sound (a peak over 300), or -1.
inline qint64 firstSound(const int16_t *samples, qint64 count, qint64 from = 0)
{
    const qint64 window = kRecordRate / 200;
    for (qint64 i = std::max<qint64>(from, 0); i + window < count; i += window / 4) {
        int peak = 0;
        for (qint64 k = i; k < i + window; ++k)
            peak = std::max(peak, std::abs(int(samples[k])));
        if (peak > 300)
            return i;
    }
    return -1;
}

inline qint64 firstSound(const std::vector<int16_t> &samples, qint64 from = 0)
{
    return firstSound(samples.data(), qint64(samples.size()), from);
}

// A PulseAudio server of the benchmark's own, with the null sink "rec". Started before the
// application connects to a sound server; the program then plays through it, and so do the
// recorder and paplay.
class PrivateSoundServer
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            return false;
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        m_env.insert(QStringLiteral("HOME"), m_dir.path());
        m_server.setProcessEnvironment(m_env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--log-level=0"), QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=rec"),
                        QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix")});
        const QString socket = m_dir.filePath(QStringLiteral("pulse/native"));
        if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 10'000))
            return false;
        m_env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        return true;
    }
    ~PrivateSoundServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    // A recording of everything played from now on, placed on `clock`.
    std::unique_ptr<Recording> record(const QElapsedTimer &clock) const
    {
        return std::make_unique<Recording>(m_env, clock);
    }
    // Plays a WAV file with paplay through this server, waiting until it has played.
    bool play(const QString &wavFile) const
    {
        QProcess paplay;
        paplay.setProcessEnvironment(m_env);
        paplay.start(QStringLiteral("paplay"), {wavFile});
        if (!paplay.waitForStarted())
            return false;
        while (!paplay.waitForFinished(10))
            QCoreApplication::processEvents(); // the recording's data arrive meanwhile
        return paplay.exitStatus() == QProcess::NormalExit && paplay.exitCode() == 0;
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcessEnvironment m_env;
};

// Writes 16-bit mono samples at kRecordRate as a WAV file.
inline bool writeWav(const QString &path, const std::vector<int16_t> &samples)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    auto put32 = [&](quint32 v) { out.write(reinterpret_cast<const char *>(&v), 4); }; // little-endian machines only
    auto put16 = [&](quint16 v) { out.write(reinterpret_cast<const char *>(&v), 2); };
    const quint32 bytes = quint32(samples.size() * 2);
    out.write("RIFF");
    put32(36 + bytes);
    out.write("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(kRecordRate);
    put32(kRecordRate * 2);
    put16(2);
    put16(16);
    out.write("data");
    put32(bytes);
    out.write(reinterpret_cast<const char *>(samples.data()), bytes);
    return out.error() == QFileDevice::NoError;
}

} // namespace speechbench
