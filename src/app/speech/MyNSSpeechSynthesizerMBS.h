#pragma once

#include "speech/NSSpeechSynthesizerMBS.h"

// The program's synthesizer: the end of speech restores the text area, and each word is
// highlighted in it as the highlight mode says. Both act on the one main window, whichever
// synthesizer object raises them; a stopped synthesizer raises nothing more.
class MyNSSpeechSynthesizerMBS : public parlavox::NSSpeechSynthesizerMBS
{
    Q_OBJECT
public:
    using parlavox::NSSpeechSynthesizerMBS::NSSpeechSynthesizerMBS;

protected:
    void didFinishSpeaking(bool finishedSpeaking) override;
    void willSpeakWord(qint64 Position, qint64 Length, const QString &Text) override;
};
