#pragma once

#include "speech/NSVoiceMBS.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Appearance;
class MyNSSpeechSynthesizerMBS;
class QPlainTextEdit;
class QWidget;

// Reading the text aloud: the synthesizer, the voice chosen for reading and for sound export
// alike, starting and stopping, and the spoken word shown in the text area as the highlight
// mode says. The rate, the voice row and the mode are the settings' (Appearance).
class ReadingSession : public QObject
{
    Q_OBJECT
public:
    // `text` is read and highlighted; `window` is the parent of messages.
    ReadingSession(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent = nullptr);
    ~ReadingSession() override;

    // The synthesizer of the opening sequence (the system's sound output installed first).
    void CreateSynthesizer();
    // The installed voices into the voice list, or the reason there are none.
    void FillVoiceList();
    void ReadFromStart();
    void ReadFromCursor();
    void StopReading();

    // Looks up the voice of the chosen row (the default voice with no row chosen or no voice
    // installed): sets Str and v and answers the voice's identifier.
    QString chooseVoice();

    // The synthesizer that speaks; created by the opening sequence, replaced at each start of
    // reading (the old one is stopped first and deleted later).
    MyNSSpeechSynthesizerMBS *sNS() const;
    const QString &Str() const { return m_voiceIdentifier; } // identifier of the voice looked up last
    const parlavox::NSVoiceMBS &v() const { return m_voice; } // its attributes
    // Zero-based offset in the text at which the spoken string begins.
    qsizetype Pos() const { return m_pos; }
    void setPos(qsizetype pos) { m_pos = pos; }

    // Selection length 0 (the insertion point stays at the selection start).
    void CollapseSelection();
    // The same, and the text area editable again: the clearing at the end of a reading.
    void CollapseSelectionAndUnlock();

    // The synthesizer's events. `Position` counts UTF-16 units from the start of the spoken
    // string; `finishedSpeaking` is false when speech was stopped.
    void willSpeakWord(qint64 Position, qint64 Length);
    void didFinishSpeaking(bool finishedSpeaking);

private:
    // A message when the synthesizer could not start (no speech data): reading cannot begin.
    void sayWhySpeechCannotStart();
    void replaceSynthesizer();
    void prepareSynthesizer();
    bool speakFrom(qsizetype from);

    QPlainTextEdit *m_text;
    Appearance &m_appearance;
    QWidget *m_window;
    QPointer<MyNSSpeechSynthesizerMBS> m_synthesizer;
    QString m_voiceIdentifier;
    parlavox::NSVoiceMBS m_voice;
    qsizetype m_pos = 0;
};
