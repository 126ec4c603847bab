#pragma once

#include "speech/SpeechAudioOutput.h"

#include <QAudioDevice>

#include <memory>

class QAudioSink;
class SpeechStreamDevice;

// Speech through the loudspeaker: QAudioSink pulls the stream into a buffer of a few hundred
// milliseconds, and its processedUSecs (the server's playing position), less the silence played
// while the engine was behind, is the listener's clock.
class AudioSinkOutput : public parlavox::SpeechAudioOutput
{
public:
    explicit AudioSinkOutput(QAudioDevice device);
    ~AudioSinkOutput() override;

    void start(std::shared_ptr<parlavox::SpeechStream> stream) override;
    void stop() override;
    qint64 processedUSecs() override;

private:
    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<SpeechStreamDevice> m_pull;
    int m_sampleRate = 1;
    qint64 m_heardUSecs = 0;
};

// From now on every synthesizer speaks through the default audio output device, or against a
// silent real-time clock while there is none. Does nothing when a factory (a test's fast clock)
// has been installed already.
void installSystemSpeechOutput();
