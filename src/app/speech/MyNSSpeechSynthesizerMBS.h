#pragma once

#include "speech/NSSpeechSynthesizerMBS.h"

#include <QPointer>

class ReadingSession;

// The program's synthesizer: it hands the end of speech and each word to the reading session it
// is given, which restores or highlights the text area. A stopped synthesizer raises nothing more.
class MyNSSpeechSynthesizerMBS : public parlavox::NSSpeechSynthesizerMBS
{
    Q_OBJECT
public:
    explicit MyNSSpeechSynthesizerMBS(ReadingSession *session, QObject *parent = nullptr);

protected:
    void didFinishSpeaking(bool finishedSpeaking) override;
    void willSpeakWord(qint64 Position, qint64 Length, const QString &Text) override;

private:
    QPointer<ReadingSession> m_session;
};
