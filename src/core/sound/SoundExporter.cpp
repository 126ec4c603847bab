#include "sound/SoundExporter.h"

#include "files/RegularFile.h"
#include "sound/SoundFileWriter.h"
#include "speech/PcmRenderer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace parlavox {

namespace {

// Samples on their way from the synthesizer to the encoder. The synthesizer waits while the
// queue is full; either side may abort, which wakes the other.
class SampleQueue
{
public:
    explicit SampleQueue(size_t capacity) : m_capacity(capacity) {}

    // False once the queue was aborted: the synthesizer should stop.
    bool push(std::span<const int16_t> samples)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_aborted || m_buffered < m_capacity; });
        if (m_aborted)
            return false;
        m_chunks.emplace_back(samples.begin(), samples.end());
        m_buffered += samples.size();
        m_changed.notify_all();
        return true;
    }

    // Every chunk queued so far, in order; false when nothing more will come.
    bool takeAll(std::deque<std::vector<int16_t>> &chunks)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_aborted || m_closed || !m_chunks.empty(); });
        if (m_aborted || m_chunks.empty())
            return false;
        chunks.swap(m_chunks);
        m_chunks.clear();
        m_buffered = 0;
        m_changed.notify_all();
        return true;
    }

    void close() { set(m_closed); }
    void abort() { set(m_aborted); }

private:
    void set(bool &flag)
    {
        std::lock_guard lock(m_mutex);
        flag = true;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<int16_t>> m_chunks;
    size_t m_buffered = 0; // samples in m_chunks
    const size_t m_capacity;
    bool m_closed = false;
    bool m_aborted = false;
};

// Audio between synthesis and encoding, in 1/10 s. Synthesis is far faster than AAC encoding, so
// the queue stays full and the synthesizer (and with it the progress) advances each time the
// encoder takes a batch: a short queue keeps those steps small and frequent.
constexpr int queueTenthsOfASecond = 5;

QString asReason(QString message)
{
    // The synthesizer's messages are sentences; here they become the reason after a colon.
    while (message.endsWith(u'.'))
        message.chop(1);
    if (message.size() > 1 && message.at(0).isUpper() && message.at(1).isLower())
        message[0] = message.at(0).toLower();
    return message;
}

// The words of the text with the sample where each one's sound begins. The synthesizer marks a
// word where it starts to make it, which for a word that opens with a stop ("people", "keep") is
// the silent closure before the burst, up to 50 ms before anything is heard: the onset is moved to
// the first sample after the mark that is loud enough to hear, never past the next word's mark.
class WordOnsets
{
public:
    void word(const PcmWord &word)
    {
        m_reported.push_back(word);
        m_words.push_back(word);
    }

    // The audio that follows, from sample `at` of the rendering on.
    void audio(std::span<const int16_t> samples, int64_t at)
    {
        const int64_t end = at + int64_t(samples.size());
        while (m_next < m_words.size() && m_words[m_next].sample < end) {
            PcmWord &w = m_words[m_next];
            const int64_t limit = std::min(w.sample + m_maxShift, m_next + 1 < m_words.size()
                                                                      ? m_words[m_next + 1].sample
                                                                      : std::numeric_limits<int64_t>::max());
            int64_t i = std::max(w.sample, at);
            while (i < end && i < limit && std::abs(int(samples[size_t(i - at)])) < audibleAmplitude)
                ++i;
            if (i < end && i < limit) {
                w.sample = i; // heard here
            } else if (i < limit) {
                return; // still silent at the end of this audio: the next decides
            }
            ++m_next;
        }
    }

    void setSampleRate(int rate) { m_maxShift = int64_t(rate) * maxShiftMs / 1000; }
    const std::vector<PcmWord> &words() const { return m_words; }
    std::vector<PcmWord> takeReported() { return std::move(m_reported); }

private:
    static constexpr int audibleAmplitude = 328; // 1% of full scale, -40 dBFS
    static constexpr int maxShiftMs = 150;        // longer silences are pauses the word begins with

    std::vector<PcmWord> m_reported; // as the synthesizer marked them
    std::vector<PcmWord> m_words;    // where they are heard
    size_t m_next = 0; // the first word whose onset is not known yet
    int64_t m_maxShift = 0;
};

QString subtitleFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("The timed text \"%1\" could not be saved: %2.").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

SoundExportResult exportSpeechToSound(const SoundExportRequest &request, const SoundExportProgress &progress,
                                      std::stop_token stop)
{
    using Outcome = SoundExportResult::Outcome;
    const auto failed = [&](const QString &reason) {
        return SoundExportResult{Outcome::Failed, SoundFileWriter::failureMessage(request.path, reason)};
    };
    // Without speech data there are no voices either: say what is missing, not that none is chosen.
    const int rate = speechSampleRate();
    if (rate <= 0)
        return failed(QStringLiteral("the speech synthesizer could not start: %1").arg(speechLoadProblem()));
    if (request.voiceIdentifier.isEmpty())
        return failed(QStringLiteral("no speaking voice is chosen"));

    SoundFileWriter writer;
    if (const Result opened = writer.open(request.path, rate); !opened.ok())
        return {Outcome::Failed, opened.message()};

    SampleQueue queue(size_t(rate) * queueTenthsOfASecond / 10);
    std::stop_callback wakeOnStop(stop, [&queue] { queue.abort(); });

    const qsizetype total = request.text.size();
    Result rendered;
    const bool timed = request.subtitles != SubtitleFormat::None;
    WordOnsets words; // for the timed text
    words.setSampleRate(rate);
    int64_t renderedSamples = 0;
    std::jthread synthesis([&] {
        PcmRenderCallbacks callbacks;
        callbacks.audio = [&](std::span<const int16_t> samples) {
            if (timed)
                words.audio(samples, renderedSamples);
            renderedSamples += int64_t(samples.size());
            return queue.push(samples);
        };
        if (timed)
            callbacks.word = [&](const PcmWord &word) { words.word(word); };
        qsizetype reached = 0;
        if (progress)
            callbacks.progress = [&](qsizetype done) {
                // The synthesizer reports some words it inserts itself (a "$" read as "dollar")
                // at offset 0: the progress never goes back.
                reached = std::clamp(done, reached, total);
                progress(reached, total);
            };
        rendered =
            renderSpeechToPcm(PcmRenderRequest{request.text, request.voiceIdentifier, request.rateWpm}, callbacks);
        queue.close();
    });

    Result written;
    std::deque<std::vector<int16_t>> chunks;
    while (written.ok() && queue.takeAll(chunks)) {
        for (const std::vector<int16_t> &chunk : chunks) {
            written = writer.write(chunk);
            if (!written.ok()) {
                queue.abort();
                break;
            }
        }
        chunks.clear();
    }
    synthesis.join();

    if (stop.stop_requested()) {
        writer.discard();
        return {Outcome::Cancelled, {}};
    }
    if (!written.ok())
        return {Outcome::Failed, written.message()};
    if (!rendered.ok()) {
        writer.discard();
        return failed(asReason(rendered.message()));
    }

    // The timed text is written in full before the sound file takes its name and takes its own
    // right after: a failure on either side leaves neither.
    const QString subtitlePath = subtitlePathFor(request.path, request.subtitles);
    QSaveFile subtitleFile(subtitlePath);
    if (request.subtitles != SubtitleFormat::None) {
        // Never through a link to a device or a folder, as for the sound file.
        if (const std::string problem = files::writeTargetProblem(QFile::encodeName(subtitlePath).toStdString());
            !problem.empty()) {
            writer.discard();
            return {Outcome::Failed, subtitleFailure(subtitlePath, QString::fromStdString(problem))};
        }
        // Timed as the listener hears it, after any silence the encoder put first.
        std::vector<PcmWord> heard = words.words();
        const int64_t lead = writer.leadingSamples();
        for (PcmWord &word : heard)
            word.sample += lead;
        const QByteArray contents = subtitleFileContents(
            request.subtitles, subtitleCues(request.text, heard, rate, renderedSamples + lead, request.subtitles));
        if (!subtitleFile.open(QIODevice::WriteOnly) || subtitleFile.write(contents) != contents.size()) {
            writer.discard();
            return {Outcome::Failed, subtitleFailure(subtitlePath, subtitleFile.errorString())};
        }
    }
    if (const Result finished = writer.finish(); !finished.ok())
        return {Outcome::Failed, finished.message()};
    if (request.subtitles != SubtitleFormat::None && !subtitleFile.commit()) {
        QFile::remove(request.path);
        return {Outcome::Failed, subtitleFailure(subtitlePath, subtitleFile.errorString())};
    }
    if (progress)
        progress(total, total);
    return {Outcome::Saved, {}, words.takeReported()};
}

} // namespace parlavox
