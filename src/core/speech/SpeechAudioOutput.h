#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace parlavox {

class SpeechStream;

// Where the audio of a reading goes, and the clock that says how much of it the listener has
// heard. Word events are timed by that clock. Used on the user-interface thread only.
class SpeechAudioOutput {
public:
    virtual ~SpeechAudioOutput() = default;

    // Starts playing `stream` from its first sample; the output reads the stream from now on.
    virtual void start(std::shared_ptr<SpeechStream> stream) = 0;
    // Silences the output at once; nothing more is read.
    virtual void stop() = 0;
    // Microseconds of the stream the listener has heard since start().
    virtual qint64 processedUSecs() = 0;
    // How often the synthesizer looks at the clock, in milliseconds.
    virtual int pollIntervalMs() const { return 10; }
};

using SpeechAudioOutputFactory = std::function<std::unique_ptr<SpeechAudioOutput>()>;

// The factory every synthesizer takes its output from at each start of speech. Unset, speech runs
// against a silent real-time clock. Setting an empty factory returns to that.
void setSpeechAudioOutputFactory(SpeechAudioOutputFactory factory);
bool hasSpeechAudioOutputFactory();
std::unique_ptr<SpeechAudioOutput> makeSpeechAudioOutput();

// No sound, heard in real time: reading and highlighting run as with a loudspeaker.
class SilentClockOutput : public SpeechAudioOutput {
public:
    void start(std::shared_ptr<SpeechStream> stream) override;
    void stop() override;
    qint64 processedUSecs() override;

private:
    std::shared_ptr<SpeechStream> m_stream;
    int m_sampleRate = 1;
    qint64 m_lastPollUSecs = 0; // on the monotonic clock
    qint64 m_heardSamples = 0;
};

// No sound, and time runs as fast as the tests like: each look at the clock hears up to
// `samplesPerPoll` more samples (all that have been rendered, when 0).
class FastClockOutput : public SpeechAudioOutput {
public:
    explicit FastClockOutput(qint64 samplesPerPoll = 0) : m_samplesPerPoll(samplesPerPoll) {}

    void start(std::shared_ptr<SpeechStream> stream) override;
    void stop() override;
    qint64 processedUSecs() override;
    int pollIntervalMs() const override { return 0; }

private:
    qint64 m_samplesPerPoll;
    std::shared_ptr<SpeechStream> m_stream;
    int m_sampleRate = 1;
    qint64 m_heardSamples = 0;
};

} // namespace parlavox
