#include "AudioSinkOutput.h"

#include "speech/SpeechStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

using namespace parlavox;

namespace {

qint64 steadyUSecs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// How often the audio thread reads the sink's clock for the window thread, in milliseconds.
constexpr int kClockSampleMs = 5;

} // namespace

// The stream as QAudioSink reads it, on the audio thread. While the engine has not caught up,
// silence fills in and is counted, so that it never counts as heard speech.
class SpeechStreamDevice : public QIODevice
{
public:
    explicit SpeechStreamDevice(std::shared_ptr<SpeechStream> stream) : m_stream(std::move(stream))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered); // handedBytes is then what the sink took
    }

    bool isSequential() const override { return true; }
    qint64 paddingSamples() const { return m_padding; }
    qint64 handedBytes() const { return m_handed; } // everything the sink has taken, silence included

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 wanted = maxSize / qint64(sizeof(int16_t));
        qint64 got = m_stream->read(reinterpret_cast<int16_t *>(data), wanted);
        if (got == 0 && !m_stream->finished()) {
            // Behind at the start of a reading: a few milliseconds of silence keep the device going.
            got = std::min(wanted, qint64(m_stream->sampleRate() / 200));
            std::memset(data, 0, size_t(got) * sizeof(int16_t));
            m_padding += got;
        }
        m_handed += got * qint64(sizeof(int16_t));
        return got * qint64(sizeof(int16_t));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<SpeechStream> m_stream;
    qint64 m_padding = 0;
    qint64 m_handed = 0;
};

// The sink and everything it touches, all on the audio thread. The window thread calls start
// and stop through blocking queued calls, and reads the clock that sampleClock publishes.
class SinkFeeder : public QObject
{
public:
    explicit SinkFeeder(AudioSinkOutput::Clock clock) : m_clock(clock) {}

    void start(const QAudioDevice &device, std::shared_ptr<SpeechStream> stream)
    {
        stop();
        m_sampleRate = stream->sampleRate();
        QAudioFormat format;
        format.setSampleRate(m_sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_pull = std::make_unique<SpeechStreamDevice>(std::move(stream));
        m_sink = std::make_unique<QAudioSink>(device, format);
        // Up to half a second in the sound server (PulseAudio grants about a quarter), so that a
        // busy machine does not starve it. A stop drops it, so it is never heard late.
        m_sink->setBufferSize(m_sampleRate / 2 * qsizetype(sizeof(int16_t)));
        m_startedAtUSecs = -1;
        publish(0, false);
        m_sink->start(m_pull.get());
        m_sampler = std::make_unique<QTimer>();
        m_sampler->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_sampler.get(), &QTimer::timeout, this, [this] { sampleClock(); });
        m_sampler->start(kClockSampleMs);
    }

    void stop()
    {
        m_sampler.reset();
        if (m_sink) {
            m_sink->reset(); // drops what is buffered: silence now, not after the buffer has played
            m_sink->stop();
            m_sink.reset();
        }
        m_pull.reset();
    }

    // The listener's clock as last sampled on the audio thread, carried on to now while it runs.
    qint64 heardUSecs() const
    {
        std::lock_guard lock(m_mutex);
        if (!m_advancing)
            return m_sampledUSecs;
        return m_sampledUSecs + std::clamp<qint64>(steadyUSecs() - m_sampledAtUSecs, 0, kClockSampleMs * 1000);
    }

private:
    void sampleClock()
    {
        if (!m_sink || !m_pull)
            return;
        const qint64 now = steadyUSecs();
        // With PulseAudio, processedUSecs is the stream's playing position: what waits in the
        // server's buffer and the sink's latency are left out. Until the server has begun to
        // play, though, it runs on with the wall clock (it adds the time since the last timing
        // report to a read position that has not moved), so the first words would show before
        // they sound: by up to the whole buffer, by seconds on a sink that is slow to start.
        // The server's requests for data tell when it began. Beyond the buffer it asked for
        // first (bufferSize), it asks for what it has taken, so handed + bytesFree - bufferSize
        // is what it has taken so far (learnt a request late). It takes all it plays, and the
        // sink's latency more, so it began playing no later than now less that much sound; the
        // earliest such moment seen bounds what the listener can have heard since. Before its
        // first request the listener has heard nothing.
        qint64 usecs = m_sink->processedUSecs() - m_pull->paddingSamples() * 1'000'000 / m_sampleRate;
        if (m_clock == AudioSinkOutput::Clock::Corrected) {
            const qint64 taken = m_pull->handedBytes() + m_sink->bytesFree() - m_sink->bufferSize();
            if (taken > 0) {
                const qint64 began = now - taken / qint64(sizeof(int16_t)) * 1'000'000 / m_sampleRate;
                m_startedAtUSecs = m_startedAtUSecs < 0 ? began : std::min(m_startedAtUSecs, began);
            }
            usecs = m_startedAtUSecs < 0 ? 0 : std::min(usecs, now - m_startedAtUSecs);
        }
        std::lock_guard lock(m_mutex);
        const qint64 heard = std::max(m_sampledUSecs, usecs);
        m_advancing = heard > m_sampledUSecs;
        m_sampledUSecs = heard;
        m_sampledAtUSecs = now;
    }

    void publish(qint64 usecs, bool advancing)
    {
        std::lock_guard lock(m_mutex);
        m_sampledUSecs = usecs;
        m_sampledAtUSecs = steadyUSecs();
        m_advancing = advancing;
    }

    const AudioSinkOutput::Clock m_clock;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<SpeechStreamDevice> m_pull;
    std::unique_ptr<QTimer> m_sampler;
    int m_sampleRate = 1;
    qint64 m_startedAtUSecs = -1; // steady clock; -1 until the server has begun to take data

    mutable std::mutex m_mutex; // guards the three below, read by the window thread
    qint64 m_sampledUSecs = 0;
    qint64 m_sampledAtUSecs = 0;
    bool m_advancing = false;
};

AudioSinkOutput::AudioSinkOutput(QAudioDevice device, Clock clock)
    : m_device(std::move(device)), m_feeder(std::make_unique<SinkFeeder>(clock))
{
    m_thread.setObjectName(QStringLiteral("speech audio"));
    m_feeder->moveToThread(&m_thread);
    m_thread.start();
}

AudioSinkOutput::~AudioSinkOutput()
{
    stop();
    m_thread.quit();
    m_thread.wait();
}

void AudioSinkOutput::start(std::shared_ptr<SpeechStream> stream)
{
    m_heardUSecs = 0;
    QMetaObject::invokeMethod(
        m_feeder.get(), [this, stream = std::move(stream)]() mutable { m_feeder->start(m_device, std::move(stream)); },
        Qt::BlockingQueuedConnection);
}

void AudioSinkOutput::stop()
{
    QMetaObject::invokeMethod(m_feeder.get(), [this] { m_feeder->stop(); }, Qt::BlockingQueuedConnection);
}

qint64 AudioSinkOutput::processedUSecs()
{
    m_heardUSecs = std::max(m_heardUSecs, m_feeder->heardUSecs());
    return m_heardUSecs;
}

void installSystemSpeechOutput()
{
    if (hasSpeechAudioOutputFactory())
        return;
    setSpeechAudioOutputFactory([]() -> std::unique_ptr<SpeechAudioOutput> {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return std::make_unique<SilentClockOutput>();
        return std::make_unique<AudioSinkOutput>(device);
    });
}
