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
    // From the caret or the selection's start; inside a word, from that word's start.
    void ReadFromCursor();
    // Only the selected text (from the caret's word to the end when nothing is selected).
    void ReadSelection();
    void StopReading();
    // Pauses reading at the word being spoken, or goes on from there when paused. The text stays
    // locked while paused; Stop ends the pause.
    void PauseReading();
    bool isReading() const;
    bool isPaused() const { return m_paused; }
    // Reading (or, when idle, the caret) moves to the start of the sentence or paragraph before
    // or after the current one. Before the first there is only its start; after the last,
    // nothing happens.
    void PreviousSentence();
    void NextSentence();
    void PreviousParagraph();
    void NextParagraph();
    // While reading: goes on from the word at `offset` (a click on a word).
    void readFromWordAt(qsizetype offset);
    // While reading: goes on from the current word with the rate and voice chosen now.
    void settingsChanged();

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

Q_SIGNALS:
    // Reading was paused (true) or goes on, or stopped (false).
    void pausedChanged(bool paused);
    // Reading stopped, paused or ended with the word at `offset` spoken last.
    void placeReached(qsizetype offset);
    // Reading began, ended or was stopped: isReading() may say otherwise now.
    void readingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Stops what is spoken and reads [from, to) of the text (to the end when `to` is negative).
    void readRange(qsizetype from, qsizetype to);
    // Where reading stands: the word spoken last, else where it began; the caret when idle.
    qsizetype currentPlace() const;
    // Goes to `place`: reading goes on from there, a pause resumes there, an idle caret moves.
    void moveTo(qsizetype place);
    // The caret on the word spoken last (where reading began when none was).
    void caretOnLastWord();
    void setPaused(bool paused);
    // Tints the sentence that holds `offset` (nothing when negative).
    void showSentence(qsizetype offset);
    // A message when the synthesizer could not start (no speech data): reading cannot begin.
    void sayWhySpeechCannotStart();
    void replaceSynthesizer();
    void prepareSynthesizer();
    bool speakFrom(qsizetype from, qsizetype to);

    QPlainTextEdit *m_text;
    QWidget *m_viewport = nullptr; // the text area's, whose clicks move the reading
    Appearance &m_appearance;
    QWidget *m_window;
    QPointer<MyNSSpeechSynthesizerMBS> m_synthesizer;
    QString m_voiceIdentifier;
    parlavox::NSVoiceMBS m_voice;
    qsizetype m_pos = 0;
    qsizetype m_end = -1;        // where the spoken range ends; negative: the text's end
    qsizetype m_lastWord = -1;   // offset of the word spoken last in this reading; -1: none yet
    bool m_paused = false;
};
