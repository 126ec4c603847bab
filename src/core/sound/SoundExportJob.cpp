/*
 * Wraps exportSpeechToSound in a std::jthread owned by the job. The worker forwards progress only
 * when the whole step changes, stores the result under the mutex, clears m_running and then emits
 * finished(). cancel only requests a stop through the thread's stop token, and wait joins the
 * thread.
 */
#include "sound/SoundExportJob.h"

namespace parlavox {

SoundExportJob::SoundExportJob(QObject *parent) : QObject(parent) {}

SoundExportJob::~SoundExportJob()
{
    // The worker captures this, so it must end before the members are destroyed.
    cancel();
    wait();
}

bool SoundExportJob::start(const SoundExportRequest &request)
{
    if (m_running.load())
        return false;
    wait(); // the thread of an export that has ended
    m_running = true;
    m_thread = std::jthread([this, request](std::stop_token stop) {
        int reported = -1;
        const auto progress = [this, &reported](qsizetype done, qsizetype total) {
            // A done of 250 out of a total of 1000 gives 2500 steps; an empty text (total 0)
            // reports all 10000 at once.
            const int steps = total > 0 ? int(qint64(done) * ProgressSteps / total) : ProgressSteps;
            if (steps != reported) {
                reported = steps;
                Q_EMIT progressChanged(steps);
            }
        };
        SoundExportResult result = exportSpeechToSound(request, progress, stop);
        if (result.outcome == SoundExportResult::Outcome::Saved)
            progress(1, 1);
        {
            std::lock_guard lock(m_mutex);
            m_result = std::move(result);
        }
        m_running = false;
        Q_EMIT finished();
    });
    return true;
}

void SoundExportJob::cancel()
{
    m_thread.request_stop();
}

void SoundExportJob::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

SoundExportResult SoundExportJob::result() const
{
    std::lock_guard lock(m_mutex);
    return m_result;
}

} // namespace parlavox
