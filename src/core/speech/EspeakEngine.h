#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace parlavox {

// One installed espeak-ng voice.
struct SpeechVoice {
    QString name;       // for people, e.g. "English (America)"
    QString identifier; // espeak-ng's own, e.g. "gmw/en-US"
    QString language;   // its first language, e.g. "en-us"
};

// A word as the synthesizer reaches it.
struct SpokenWord {
    qsizetype position = 0; // UTF-16 offset into the spoken text
    qsizetype length = 0;   // UTF-16 units
    int64_t sample = 0;     // index of the word's first sample in the rendered audio
};

class SpokenTextFeed;

// One text to render. The callbacks run on the engine thread.
struct SynthesisJob {
    QString text;            // spoken as it stands: no markup, no phoneme codes
    std::shared_ptr<SpokenTextFeed> feed; // when set, the text comes from here instead
    QString voiceIdentifier; // empty: the default voice
    int rateWpm = 0;         // 0: espeak-ng's default; else clamped to 50..450
    // Consecutive samples; answering false stops the rendering.
    std::function<bool(std::span<const int16_t>)> audio;
    // Each word, before the audio that speaks it is handed over.
    std::function<void(const SpokenWord &)> word;
    // Set from any thread to stop the rendering within one buffer of audio.
    std::shared_ptr<std::atomic<bool>> cancel;
    // Ends any wait inside `audio` or the text feed; the engine calls it when the program ends.
    std::function<void()> interrupt;
};

// The one owner of libespeak-ng. espeak-ng keeps global state, so every call into it runs on the
// thread this class starts; everything else hands it work. Loading happens once, on first use:
// when it fails, loadError() says why and every rendering answers that message.
class EspeakEngine {
public:
    static EspeakEngine &instance();

    EspeakEngine(const EspeakEngine &) = delete;
    EspeakEngine &operator=(const EspeakEngine &) = delete;

    QString loadError() const { return m_loadError; }
    // Why loading failed, as a clause ("no speech data found at ..."), or empty.
    QString loadProblem() const { return m_loadProblem; }
    int sampleRate() const { return m_sampleRate; } // Hz; 0 when loading failed
    int defaultRateWpm() const { return m_defaultRate; }

    // The installed voices, the one that fits the user's locale first (else English (America)),
    // the rest in espeak-ng's order. Fixed for the life of the process.
    const QList<SpeechVoice> &voices() const { return m_voices; }
    QString defaultVoiceIdentifier() const;
    bool hasVoice(const QString &identifier) const;

    // Renders on the engine thread while the caller waits. Answers an empty string on success
    // or when stopped, else a message a person understands. While a reading renderLater()
    // started is still running (not cancelled), it answers a message at once instead of waiting:
    // that reading holds the engine until it has been heard, which may need the caller's thread.
    QString render(const SynthesisJob &job);

    // Renders on the engine thread after the work queued before it; `done` then runs there too.
    // The job must carry a cancel flag: setting it ends the job.
    void renderLater(SynthesisJob job, std::function<void(const QString &error)> done);

    bool onEngineThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    EspeakEngine();
    ~EspeakEngine();

    void post(std::function<void()> task);
    void loop();
    void load();
    QString renderHere(const SynthesisJob &job);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    // The readings renderLater() has queued or is running.
    struct Reading {
        std::shared_ptr<std::atomic<bool>> cancel;
        std::function<void()> interrupt;
    };
    std::vector<Reading> m_readings;

    // Written once by load() before the constructor returns, read-only afterwards.
    QString m_loadError;
    QString m_loadProblem;
    int m_sampleRate = 0;
    int m_defaultRate = 175;
    QList<SpeechVoice> m_voices;
    QString m_currentVoice; // the voice espeak-ng has loaded; engine thread only
};

} // namespace parlavox
