#include "AudioSinkOutput.h"

#include "speech/SpeechStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

using namespace parlavox;

// The stream as QAudioSink reads it. While the engine has not caught up, silence fills in and is
// counted, so that it never counts as heard speech.
class SpeechStreamDevice : public QIODevice
{
public:
    explicit SpeechStreamDevice(std::shared_ptr<SpeechStream> stream) : m_stream(std::move(stream))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    qint64 paddingSamples() const { return m_padding; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 wanted = maxSize / qint64(sizeof(int16_t));
        const qint64 got = m_stream->read(reinterpret_cast<int16_t *>(data), wanted);
        if (got > 0 || m_stream->finished())
            return got * qint64(sizeof(int16_t));
        // Behind at the start of a reading: a few milliseconds of silence keep the device going.
        const qint64 fill = std::min(wanted, qint64(m_stream->sampleRate() / 200));
        std::memset(data, 0, size_t(fill) * sizeof(int16_t));
        m_padding += fill;
        return fill * qint64(sizeof(int16_t));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<SpeechStream> m_stream;
    qint64 m_padding = 0;
};

AudioSinkOutput::AudioSinkOutput(QAudioDevice device) : m_device(std::move(device)) {}

AudioSinkOutput::~AudioSinkOutput()
{
    stop();
}

void AudioSinkOutput::start(std::shared_ptr<SpeechStream> stream)
{
    stop();
    m_sampleRate = stream->sampleRate();
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_pull = std::make_unique<SpeechStreamDevice>(std::move(stream));
    m_sink = std::make_unique<QAudioSink>(m_device, format);
    // Up to half a second in the sound server (PulseAudio grants about a quarter): the window's
    // thread may be busy that long without a gap in the sound. A stop drops it (reset), so it is
    // never heard late; the clock below is the server's playing position, so the words do not
    // wait on it either.
    m_sink->setBufferSize(m_sampleRate / 2 * qsizetype(sizeof(int16_t)));
    m_heardUSecs = 0;
    m_sink->start(m_pull.get());
}

void AudioSinkOutput::stop()
{
    if (m_sink) {
        m_sink->reset(); // drops what is buffered: silence now, not after the buffer has played
        m_sink->stop();
        m_sink.reset();
    }
    m_pull.reset();
}

qint64 AudioSinkOutput::processedUSecs()
{
    if (m_sink && m_pull) {
        // With PulseAudio, processedUSecs is the stream's playing position: the sound still
        // waiting in the server's buffer and its latency are already left out. Only the silence
        // that filled in while the engine was behind has to be taken off.
        const qint64 padding = m_pull->paddingSamples() * 1'000'000 / m_sampleRate;
        m_heardUSecs = std::max(m_heardUSecs, m_sink->processedUSecs() - padding);
    }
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
