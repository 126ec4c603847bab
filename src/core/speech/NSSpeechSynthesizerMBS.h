#pragma once

#include "NSVoiceMBS.h"
#include "SpokenTextFeed.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace parlavox {

class SpeechAudioOutput;
class SpeechStream;

// availableVoice() with an index outside 0..availableVoicesCount()-1.
class OutOfBoundsException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A speech synthesizer over espeak-ng. Speech renders on the engine thread and plays through the
// audio output of makeSpeechAudioOutput(); the two events arrive on the thread that owns the
// object (the user-interface thread), each word when the listener hears it. Subclasses receive
// the events by overriding willSpeakWord and didFinishSpeaking.
class NSSpeechSynthesizerMBS : public QObject {
    Q_OBJECT

public:
    // A synthesizer with the default voice (the one that fits the user's locale) and rate, silent.
    explicit NSSpeechSynthesizerMBS(QObject *parent = nullptr);
    // Stops speech without raising an event.
    ~NSSpeechSynthesizerMBS() override;

    // The installed voices; the order never changes while the program runs.
    static qint64 availableVoicesCount();
    // The identifier of voice `index`; throws OutOfBoundsException outside 0..count-1.
    static QString availableVoice(qint64 index);
    // The attributes of the voice with `identifier`; a null voice when none has it.
    static NSVoiceMBS attributesForVoice(const QString &identifier);
    static QString defaultVoice();
    // Why espeak-ng could not be loaded, or empty. Without it there are no voices and no speech.
    static QString loadError();
    // Starts loading espeak-ng and its voice list on another thread and returns at once, so
    // that the first use of the synthesizer finds it ready (or waits only for the rest).
    static void prepare();

    QString voice() const { return m_voice; } // empty: the default voice
    void voice(const QString &identifier) { m_voice = identifier; }
    double Rate() const;              // words per minute
    void Rate(double wordsPerMinute); // 50..400 are all audible; applies from the next start

    // Starts speaking `text` in the background and answers at once: true when speech began,
    // false when the voice is unknown or espeak-ng is missing. Speech already running stops first.
    // With Part::Beginning, `text` is only the start of what is to be spoken; the whole follows
    // through completeSpokenString (a long document's text takes a while to gather).
    bool startSpeakingString(const QString &text, SpokenTextFeed::Part part = SpokenTextFeed::Part::Whole);
    // The whole text of a reading started with its beginning; it starts with that beginning.
    // Word events carry it as their Text from now on.
    void completeSpokenString(const QString &whole);
    // Silences speech at once and raises didFinishSpeaking(false) before it returns.
    void stopSpeaking();
    bool isSpeaking() const { return m_speaking; }

protected:
    // Just before the listener hears the word at [Position, Position + Length) of Text, in UTF-16
    // code units of the string passed to startSpeakingString.
    virtual void willSpeakWord(qint64 Position, qint64 Length, const QString &Text);
    // Speech has ended: true at the end of the text, false when stopped or failed.
    virtual void didFinishSpeaking(bool finishedSpeaking);

private:
    void poll();
    void endSpeech();

    QString m_voice;
    double m_rate = 0; // 0: espeak-ng's default
    QString m_text;
    bool m_speaking = false;
    quint64 m_generation = 0; // grows at every start and stop, so handlers can see one happen
    std::shared_ptr<SpeechStream> m_stream;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<SpokenTextFeed> m_feed;
    std::unique_ptr<SpeechAudioOutput> m_output;
    QTimer m_poll;
};

} // namespace parlavox
