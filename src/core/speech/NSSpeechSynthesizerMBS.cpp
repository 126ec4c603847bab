#include "NSSpeechSynthesizerMBS.h"

#include "EspeakEngine.h"
#include "SpeechAudioOutput.h"
#include "SpeechStream.h"

#include <QPointer>

#include <cmath>
#include <thread>

namespace parlavox {

namespace {

// How far the engine may render ahead of the listener: enough to ride out a busy moment,
// little enough that a stop wastes nothing.
constexpr int kSecondsAhead = 2;

// Whole seconds first, so that no clock reading can overflow.
int64_t usecsToSamples(qint64 usecs, int sampleRate)
{
    return usecs / 1'000'000 * sampleRate + usecs % 1'000'000 * sampleRate / 1'000'000;
}

qint64 samplesToUSecs(int64_t samples, int sampleRate)
{
    return sampleRate > 0 ? samples * 1'000'000 / sampleRate : 0;
}

} // namespace

NSSpeechSynthesizerMBS::NSSpeechSynthesizerMBS(QObject *parent) : QObject(parent)
{
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_poll, &QTimer::timeout, this, &NSSpeechSynthesizerMBS::poll);
}

NSSpeechSynthesizerMBS::~NSSpeechSynthesizerMBS()
{
    endSpeech();
}

qint64 NSSpeechSynthesizerMBS::availableVoicesCount()
{
    return EspeakEngine::instance().voices().size();
}

QString NSSpeechSynthesizerMBS::availableVoice(qint64 index)
{
    const auto &voices = EspeakEngine::instance().voices();
    if (index < 0 || index >= voices.size()) {
        throw OutOfBoundsException("availableVoice: index " + std::to_string(index) + " is outside 0.." +
                                   std::to_string(voices.size() - 1));
    }
    return voices[index].identifier;
}

NSVoiceMBS NSSpeechSynthesizerMBS::attributesForVoice(const QString &identifier)
{
    for (const SpeechVoice &v : EspeakEngine::instance().voices()) {
        if (v.identifier == identifier)
            return NSVoiceMBS(v.name, v.identifier, v.language);
    }
    return {};
}

QString NSSpeechSynthesizerMBS::defaultVoice()
{
    return EspeakEngine::instance().defaultVoiceIdentifier();
}

QString NSSpeechSynthesizerMBS::loadError()
{
    return EspeakEngine::instance().loadError();
}

void NSSpeechSynthesizerMBS::prepare()
{
    // The engine is a function-local static: a caller that needs it while this thread still
    // builds it waits for the build to finish, as C++ guarantees.
    std::thread([] { EspeakEngine::instance(); }).detach();
}

double NSSpeechSynthesizerMBS::Rate() const
{
    return m_rate > 0 ? m_rate : EspeakEngine::instance().defaultRateWpm();
}

void NSSpeechSynthesizerMBS::Rate(double wordsPerMinute)
{
    m_rate = std::isfinite(wordsPerMinute) && wordsPerMinute > 0 ? wordsPerMinute : 0;
}

bool NSSpeechSynthesizerMBS::startSpeakingString(const QString &text, SpokenTextFeed::Part part)
{
    stopSpeaking();
    EspeakEngine &engine = EspeakEngine::instance();
    const QString voice = m_voice.isEmpty() ? engine.defaultVoiceIdentifier() : m_voice;
    if (!engine.loadError().isEmpty() || !engine.hasVoice(voice))
        return false;

    const int sampleRate = engine.sampleRate();
    auto stream = std::make_shared<SpeechStream>(sampleRate, int64_t(kSecondsAhead) * sampleRate);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto feed = std::make_shared<SpokenTextFeed>(text, part);
    SynthesisJob job;
    job.feed = feed;
    job.voiceIdentifier = voice;
    job.rateWpm = m_rate > 0 ? static_cast<int>(std::lround(m_rate)) : 0;
    job.audio = [stream](std::span<const int16_t> samples) { return stream->write(samples); };
    job.word = [stream](const SpokenWord &word) { stream->addWord(word); };
    job.cancel = cancel;
    job.interrupt = [stream, feed] {
        stream->close();
        feed->close();
    };
    engine.renderLater(std::move(job), [stream](const QString &error) { stream->finish(error); });

    m_text = text;
    m_stream = std::move(stream);
    m_cancel = std::move(cancel);
    m_feed = std::move(feed);
    m_output = makeSpeechAudioOutput();
    m_output->start(m_stream);
    m_speaking = true;
    ++m_generation;
    m_poll.start(m_output->pollIntervalMs());
    return true;
}

void NSSpeechSynthesizerMBS::completeSpokenString(const QString &whole)
{
    if (!m_speaking || !m_feed)
        return;
    m_text = whole;
    m_feed->complete(whole);
}

void NSSpeechSynthesizerMBS::stopSpeaking()
{
    if (!m_speaking)
        return;
    endSpeech();
    didFinishSpeaking(false);
}

void NSSpeechSynthesizerMBS::endSpeech()
{
    m_poll.stop();
    if (m_cancel)
        m_cancel->store(true);
    if (m_feed)
        m_feed->close(); // wakes the engine if it waits for the rest of the text
    if (m_stream)
        m_stream->close(); // wakes the engine if it waits for the listener
    if (m_output)
        m_output->stop();
    m_speaking = false;
    ++m_generation;
}

void NSSpeechSynthesizerMBS::poll()
{
    if (!m_speaking)
        return;
    const int sampleRate = m_stream->sampleRate();
    const qint64 heardUSecs = m_output->processedUSecs();
    const quint64 generation = m_generation;
    QPointer<NSSpeechSynthesizerMBS> self(this);
    for (const SpokenWord &word : m_stream->takeWordsBefore(usecsToSamples(heardUSecs, sampleRate))) {
        willSpeakWord(word.position, word.length, m_text);
        if (!self || generation != m_generation)
            return; // the handler stopped or restarted speech
    }
    // The end comes when the last sample has been heard (a millisecond's rounding allowed).
    if (m_stream->drained() && heardUSecs + 1000 >= samplesToUSecs(m_stream->readSamples(), sampleRate)) {
        const bool reachedEnd = m_stream->error().isEmpty();
        endSpeech();
        didFinishSpeaking(reachedEnd);
    }
}

void NSSpeechSynthesizerMBS::willSpeakWord(qint64, qint64, const QString &)
{
}

void NSSpeechSynthesizerMBS::didFinishSpeaking(bool)
{
}

} // namespace parlavox
