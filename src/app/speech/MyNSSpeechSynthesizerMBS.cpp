/*
 * Forwards the synthesizer's end-of-speech and word events to the reading session it was given,
 * and drops them once that session no longer exists.
 */
#include "MyNSSpeechSynthesizerMBS.h"

#include "speech/ReadingSession.h"

MyNSSpeechSynthesizerMBS::MyNSSpeechSynthesizerMBS(ReadingSession *session, QObject *parent)
    : parlavox::NSSpeechSynthesizerMBS(parent), m_session(session)
{
}

void MyNSSpeechSynthesizerMBS::didFinishSpeaking(bool finishedSpeaking)
{
    if (m_session)
        m_session->didFinishSpeaking(finishedSpeaking);
}

// Only the word's position and length reach the session; its text is not used.
void MyNSSpeechSynthesizerMBS::willSpeakWord(qint64 Position, qint64 Length, const QString &)
{
    if (m_session)
        m_session->willSpeakWord(Position, Length);
}
