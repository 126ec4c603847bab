#include "EspeakEngine.h"

#include "SpokenTextFeed.h"
#include "TextPieces.h"
#include "VoiceOrder.h"
#include "WordPositionMap.h"

#include <QLocale>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <future>

namespace parlavox {

namespace {

constexpr int kBufferMs = 20;         // audio handed over per callback: the granularity of a stop
// UTF-16 units of text handed to espeak-ng at once; the first piece is short, so speech starts
// as soon as its first clause is rendered.
constexpr qsizetype kFirstPieceUnits = 1024;
constexpr qsizetype kPieceUnits = 4096;
constexpr int kMinRate = 50;
constexpr int kMaxRate = 450;
constexpr int kEspeakMinRate = 80;   // espeak-ng's own slowest rate; slower rates add pauses
constexpr int kDontExitWithoutData = 0x8000;

// The state of the rendering in progress; only the engine thread touches it.
struct RenderContext {
    const SynthesisJob *job = nullptr;
    int sampleRate = 0;
    QStringView piece;
    qsizetype pieceStart = 0;
    WordPositionMap *map = nullptr;
    SpokenWordAligner *aligner = nullptr; // the words of the piece, as the events name them
    std::vector<TimedWord> due;
    int64_t callSamples = 0;   // samples espeak-ng produced in the current espeak_Synth call
    int64_t output = 0;        // samples handed to the job, inserted pauses included
    double samplesPerWord = 0; // the pace for rates below espeak-ng's minimum; 0: none
    int64_t wordsSeen = 0;
    int64_t firstWordSample = -1;
    bool stopped = false;

    bool emit(std::span<const int16_t> samples)
    {
        if (samples.empty() || stopped)
            return !stopped;
        if ((job->cancel && job->cancel->load()) || (job->audio && !job->audio(samples)))
            stopped = true;
        output += static_cast<int64_t>(samples.size());
        return !stopped;
    }

    bool emitSilence(int64_t count)
    {
        static const std::array<int16_t, 1024> zeros{};
        while (count > 0 && !stopped) {
            const auto n = std::min<int64_t>(count, zeros.size());
            emit(std::span<const int16_t>(zeros.data(), static_cast<size_t>(n)));
            count -= n;
        }
        return !stopped;
    }

    // Below espeak-ng's slowest rate the words keep their sound and wait for their turn: word k
    // starts no earlier than k word-times after the first, so the pace holds over the whole text.
    void pace()
    {
        if (samplesPerWord <= 0)
            return;
        if (firstWordSample < 0)
            firstWordSample = output;
        const auto due = firstWordSample + static_cast<int64_t>(wordsSeen * samplesPerWord);
        if (due > output)
            emitSilence(due - output);
    }

    void word(const espeak_EVENT &event)
    {
        // espeak-ng ends some texts with a word event of its own at position 0: no word of ours.
        if (event.text_position < 1 || event.length < 1)
            return;
        pace();
        ++wordsSeen;
        if (!job->word || stopped)
            return;
        aligner->event(map->utf16Offset(event.text_position), output, due);
        handOver();
    }

    // The piece's sound is over: its words that no event named.
    void endPiece()
    {
        if (!job->word || stopped)
            return;
        aligner->finish(output, due);
        handOver();
    }

    void handOver()
    {
        for (const TimedWord &w : due)
            job->word(SpokenWord{pieceStart + w.range.position, w.range.length, w.sample});
        due.clear();
    }
};

RenderContext *g_context = nullptr; // the engine thread's rendering in progress

int onSynthesis(short *wav, int count, espeak_EVENT *events)
{
    RenderContext *ctx = g_context;
    if (!ctx || ctx->stopped)
        return 1;
    const int64_t chunkStart = ctx->callSamples;
    const int n = wav ? std::max(count, 0) : 0;
    int done = 0; // samples of this chunk already handed over
    for (espeak_EVENT *e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        const int64_t at = static_cast<int64_t>(e->audio_position) * ctx->sampleRate / 1000 - chunkStart;
        const int split = static_cast<int>(std::clamp<int64_t>(at, done, n));
        ctx->emit(std::span<const int16_t>(wav + done, static_cast<size_t>(split - done)));
        done = split;
        ctx->word(*e);
        if (ctx->stopped)
            return 1;
    }
    if (n > done)
        ctx->emit(std::span<const int16_t>(wav + done, static_cast<size_t>(n - done)));
    ctx->callSamples += n;
    return ctx->stopped ? 1 : 0;
}

QString fromEspeak(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

EspeakEngine &EspeakEngine::instance()
{
    static EspeakEngine engine;
    return engine;
}

EspeakEngine::EspeakEngine()
{
    m_thread = std::thread([this] { loop(); });
    std::promise<void> loaded;
    post([this, &loaded] {
        load();
        loaded.set_value();
    });
    loaded.get_future().wait();
}

EspeakEngine::~EspeakEngine()
{
    // A reading still playing when the program ends may wait for a listener who is gone.
    {
        std::lock_guard lock(m_mutex);
        for (const Reading &reading : m_readings) {
            reading.cancel->store(true);
            if (reading.interrupt)
                reading.interrupt();
        }
    }
    post([this] {
        if (m_sampleRate > 0)
            espeak_Terminate();
        m_quit = true;
    });
    m_thread.join();
}

void EspeakEngine::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void EspeakEngine::loop()
{
    while (!m_quit) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_tasks.empty(); });
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

void EspeakEngine::load()
{
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, nullptr, kDontExitWithoutData);
    if (rate <= 0) {
        const char *dataPath = nullptr;
        espeak_Info(&dataPath);
        m_loadProblem = QStringLiteral("no speech data found at \u201C%1\u201D (the package espeak-ng-data "
                                       "puts it there)")
                            .arg(dataPath ? QString::fromLocal8Bit(dataPath) : QStringLiteral("?"));
        m_loadError = QStringLiteral("The speech synthesizer espeak-ng could not start: %1.").arg(m_loadProblem);
        return;
    }
    m_sampleRate = rate;
    m_defaultRate = espeak_GetParameter(espeakRATE, 0);
    espeak_SetSynthCallback(onSynthesis);

    QList<SpeechVoice> voices;
    for (const espeak_VOICE **v = espeak_ListVoices(nullptr); v && *v; ++v) {
        // languages: a priority byte, then a zero-terminated name, repeated.
        const char *languages = (*v)->languages;
        voices.append({fromEspeak((*v)->name), fromEspeak((*v)->identifier),
                       languages && *languages ? fromEspeak(languages + 1) : QString()});
    }
    m_voices = voicesInLocaleOrder(std::move(voices), QLocale::system().name());
}

QString EspeakEngine::defaultVoiceIdentifier() const
{
    return m_voices.isEmpty() ? QString() : m_voices.first().identifier;
}

bool EspeakEngine::hasVoice(const QString &identifier) const
{
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const SpeechVoice &v) { return v.identifier == identifier; });
}

QString EspeakEngine::render(const SynthesisJob &job)
{
    if (onEngineThread())
        return QStringLiteral("Speech cannot be rendered from within a rendering.");
    {
        std::lock_guard lock(m_mutex);
        for (const Reading &reading : m_readings) {
            if (!reading.cancel->load())
                return QStringLiteral("The text is being read aloud. Stop reading, then try again.");
        }
    }
    std::promise<QString> result;
    post([this, &job, &result] { result.set_value(renderHere(job)); });
    return result.get_future().get();
}

void EspeakEngine::renderLater(SynthesisJob job, std::function<void(const QString &)> done)
{
    if (!job.cancel)
        job.cancel = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(m_mutex);
        m_readings.push_back({job.cancel, job.interrupt});
    }
    post([this, job = std::move(job), done = std::move(done)] {
        const QString error = renderHere(job);
        {
            std::lock_guard lock(m_mutex);
            std::erase_if(m_readings, [&](const Reading &r) { return r.cancel == job.cancel; });
        }
        if (done)
            done(error);
    });
}

QString EspeakEngine::renderHere(const SynthesisJob &job)
{
    if (!m_loadError.isEmpty())
        return m_loadError;
    const QString voice = job.voiceIdentifier.isEmpty() ? defaultVoiceIdentifier() : job.voiceIdentifier;
    if (voice.isEmpty())
        return QStringLiteral("No voice of the speech synthesizer espeak-ng is installed.");
    if (!hasVoice(voice))
        return QStringLiteral("The voice “%1” is not installed.").arg(voice);
    // Loading a voice reads its files: only when it changes.
    if (voice != m_currentVoice) {
        m_currentVoice.clear();
        if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
            return QStringLiteral("The voice “%1” could not be loaded.").arg(voice);
        m_currentVoice = voice;
    }

    const int rate = job.rateWpm == 0 ? m_defaultRate : std::clamp(job.rateWpm, kMinRate, kMaxRate);
    espeak_SetParameter(espeakRATE, std::max(rate, kEspeakMinRate), 0);
    espeak_SetParameter(espeakWORDGAP, 0, 0);

    RenderContext ctx;
    ctx.job = &job;
    ctx.sampleRate = m_sampleRate;
    if (rate < kEspeakMinRate)
        ctx.samplesPerWord = 60.0 * m_sampleRate / rate;
    g_context = &ctx;

    QString error;
    SpokenTextFeed::Snapshot text = job.feed ? job.feed->snapshot() : SpokenTextFeed::Snapshot{job.text, true, false};
    for (qsizetype start = 0; !ctx.stopped;) {
        if (job.feed && !text.whole && text.text.size() - start <= kPieceUnits) {
            text = job.feed->waitFor(start, kPieceUnits);
            if (text.closed)
                break;
        }
        if (start >= text.text.size())
            break;
        const TextPiece piece = nextTextPiece(text.text, start, start == 0 ? kFirstPieceUnits : kPieceUnits);
        const QStringView view = QStringView(text.text).sliced(piece.start, piece.end - piece.start);
        // A zero character would end the text for espeak-ng: a blank keeps the positions.
        QByteArray utf8 = view.toUtf8();
        std::replace(utf8.begin(), utf8.end(), '\0', ' ');
        WordPositionMap map(view);
        ctx.piece = view;
        ctx.pieceStart = piece.start;
        SpokenWordAligner aligner(view);
        ctx.aligner = &aligner;
        ctx.map = &map;
        ctx.callSamples = 0;
        const unsigned flags = espeakCHARS_UTF8 | (piece.endsClause ? espeakENDPAUSE : 0);
        const espeak_ERROR status = espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0,
                                                 POS_CHARACTER, 0, flags, nullptr, nullptr);
        if (status != EE_OK && !ctx.stopped) {
            error = QStringLiteral("The speech synthesizer espeak-ng failed to speak the text.");
            break;
        }
        ctx.endPiece();
        start = piece.end;
    }
    g_context = nullptr;
    return error;
}

} // namespace parlavox
