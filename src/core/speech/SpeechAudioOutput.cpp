/*
 * Keeps one process-wide output factory and builds each output from it, falling back to a silent
 * real-time clock when no factory is set or it answers null. The two silent clocks drain the
 * SpeechStream as if it were played: each processedUSecs() call after start() skips the samples
 * counted as heard and converts the running count to microseconds. After stop() that count stays
 * frozen.
 */
#include "SpeechAudioOutput.h"

#include "SpeechStream.h"

#include <chrono>
#include <limits>

namespace parlavox {

namespace {

SpeechAudioOutputFactory &installedFactory()
{
    static SpeechAudioOutputFactory f;
    return f;
}

qint64 monotonicUSecs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 samplesToUSecs(qint64 samples, int sampleRate)
{
    // A rate of zero or below gives 0 instead of dividing by it.
    return sampleRate > 0 ? samples * 1'000'000 / sampleRate : 0;
}

} // namespace

void setSpeechAudioOutputFactory(SpeechAudioOutputFactory f)
{
    installedFactory() = std::move(f);
}

bool hasSpeechAudioOutputFactory()
{
    return static_cast<bool>(installedFactory());
}

std::unique_ptr<SpeechAudioOutput> makeSpeechAudioOutput()
{
    if (const auto &factory = installedFactory()) {
        if (auto output = factory())
            return output;
    }
    return std::make_unique<SilentClockOutput>();
}

void SilentClockOutput::start(std::shared_ptr<SpeechStream> stream)
{
    m_stream = std::move(stream);
    m_sampleRate = m_stream->sampleRate();
    m_lastPollUSecs = monotonicUSecs();
    m_heardSamples = 0;
}

void SilentClockOutput::stop()
{
    m_stream.reset();
}

qint64 SilentClockOutput::processedUSecs()
{
    if (!m_stream)
        return samplesToUSecs(m_heardSamples, m_sampleRate);
    // Time that passes while nothing has been rendered yet is not heard: the clock waits for
    // the audio as a loudspeaker would.
    const qint64 now = monotonicUSecs();
    // Only whole samples are counted, and the poll time advances by exactly their duration, so the
    // leftover fraction carries into the next poll. E.g. at 22050 Hz, 1000 µs gives 22 samples,
    // and m_lastPollUSecs moves on by 997 µs.
    const qint64 due = (now - m_lastPollUSecs) * m_stream->sampleRate() / 1'000'000;
    if (due > 0) {
        m_heardSamples += m_stream->skip(due);
        m_lastPollUSecs += due * 1'000'000 / m_stream->sampleRate();
    }
    return samplesToUSecs(m_heardSamples, m_stream->sampleRate());
}

void FastClockOutput::start(std::shared_ptr<SpeechStream> stream)
{
    m_stream = std::move(stream);
    m_sampleRate = m_stream->sampleRate();
    m_heardSamples = 0;
}

void FastClockOutput::stop()
{
    m_stream.reset();
}

qint64 FastClockOutput::processedUSecs()
{
    if (!m_stream)
        return samplesToUSecs(m_heardSamples, m_sampleRate);
    // A step of 0 means no limit: skip() takes every sample rendered so far.
    const qint64 step = m_samplesPerPoll > 0 ? m_samplesPerPoll : std::numeric_limits<qint64>::max();
    m_heardSamples += m_stream->skip(step);
    return samplesToUSecs(m_heardSamples, m_stream->sampleRate());
}

} // namespace parlavox
