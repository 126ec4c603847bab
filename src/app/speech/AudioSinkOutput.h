#pragma once

#include "speech/SpeechAudioOutput.h"

#include <QAudioDevice>
#include <QThread>

#include <memory>

class SinkFeeder;

// Speech through the loudspeaker. A QAudioSink on a thread of its own pulls the stream into the
// sound server's buffer, so a busy window thread cannot starve it; the window thread only reads
// the listener's clock, which that thread keeps up to date.
class AudioSinkOutput : public parlavox::SpeechAudioOutput
{
public:
    // How the listener's clock is taken: corrected for the sound server's start (the default), or
    // QAudioSink's processedUSecs as it stands, for comparison.
    enum class Clock { Corrected, AsReported };

    explicit AudioSinkOutput(QAudioDevice device, Clock clock = Clock::Corrected);
    ~AudioSinkOutput() override;

    void start(std::shared_ptr<parlavox::SpeechStream> stream) override;
    void stop() override;
    qint64 processedUSecs() override;

private:
    QAudioDevice m_device;
    QThread m_thread;
    std::unique_ptr<SinkFeeder> m_feeder; // lives on m_thread
    qint64 m_heardUSecs = 0;
};

// From now on every synthesizer speaks through the default audio output device, or against a
// silent real-time clock while there is none. Does nothing when a factory (a test's fast clock)
// has been installed already.
void installSystemSpeechOutput();
