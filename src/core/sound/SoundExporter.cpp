#include "sound/SoundExporter.h"

#include "sound/SoundFileWriter.h"
#include "speech/PcmRenderer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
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
    if (QString error = writer.open(request.path, rate); !error.isEmpty())
        return {Outcome::Failed, error};

    SampleQueue queue(size_t(rate) * queueTenthsOfASecond / 10);
    std::stop_callback wakeOnStop(stop, [&queue] { queue.abort(); });

    const qsizetype total = request.text.size();
    QString renderError;
    std::jthread synthesis([&] {
        PcmRenderCallbacks callbacks;
        callbacks.audio = [&](std::span<const int16_t> samples) { return queue.push(samples); };
        qsizetype reached = 0;
        if (progress)
            callbacks.progress = [&](qsizetype done) {
                // The synthesizer reports some words it inserts itself (a "$" read as "dollar")
                // at offset 0: the progress never goes back.
                reached = std::clamp(done, reached, total);
                progress(reached, total);
            };
        renderError = renderSpeechToPcm(PcmRenderRequest{request.text, request.voiceIdentifier, 0}, callbacks);
        queue.close();
    });

    QString writeError;
    std::deque<std::vector<int16_t>> chunks;
    while (writeError.isEmpty() && queue.takeAll(chunks)) {
        for (const std::vector<int16_t> &chunk : chunks) {
            writeError = writer.write(chunk);
            if (!writeError.isEmpty()) {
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
    if (!writeError.isEmpty())
        return {Outcome::Failed, writeError};
    if (!renderError.isEmpty()) {
        writer.discard();
        return failed(asReason(renderError));
    }
    if (QString error = writer.finish(); !error.isEmpty())
        return {Outcome::Failed, error};
    if (progress)
        progress(total, total);
    return {Outcome::Saved, {}};
}

} // namespace parlavox
