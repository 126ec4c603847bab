/*
 * Runs one read at a time on a std::jthread: the thread stores its TextFileRead under the mutex,
 * clears m_running, then emits finished, and emits progressChanged only when the step count
 * changes.
 */
#include "document/DocumentReadJob.h"

DocumentReadJob::DocumentReadJob(QObject *parent) : QObject(parent) {}

DocumentReadJob::~DocumentReadJob()
{
    cancel();
    wait();
}

bool DocumentReadJob::start(const QString &path, Reader reader)
{
    if (m_running.load())
        return false;
    // Joins the previous, already finished thread before its jthread is reassigned.
    wait();
    m_running = true;
    m_cancel = false;
    m_thread = std::jthread([this, path, reader = std::move(reader)] {
        int reported = -1;
        const TextReadProgress progress = [this, &reported](qint64 done, qint64 total) {
            // E.g. 300 of 1200 bytes gives 250 steps; a total of 0 reports all 1000.
            const int steps = total > 0 ? int(done * ProgressSteps / total) : ProgressSteps;
            if (steps != reported) {
                reported = steps;
                Q_EMIT progressChanged(steps);
            }
            return !m_cancel.load();
        };
        TextFileRead read = reader ? reader(path, progress, m_cancel) : readTextFile(path, progress);
        if (m_cancel.load()) {
            read = TextFileRead();
            read.cancelled = true;
        }
        {
            std::lock_guard lock(m_mutex);
            m_result = std::move(read);
        }
        m_running = false;
        Q_EMIT finished();
    });
    return true;
}

void DocumentReadJob::cancel()
{
    m_cancel = true;
}

void DocumentReadJob::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

TextFileRead DocumentReadJob::takeResult()
{
    std::lock_guard lock(m_mutex);
    TextFileRead result = std::move(m_result);
    m_result = TextFileRead();
    // A cancel that arrives after the reader returned still turns the result into an empty
    // cancelled one.
    if (m_cancel.load()) {
        result = TextFileRead();
        result.cancelled = true;
    }
    return result;
}
