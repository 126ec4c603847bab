#pragma once

#include "sound/SoundExporter.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <thread>

namespace parlavox {

// Runs one sound export off the user-interface thread and reports on the thread that owns the job,
// through queued signals: the progress as it changes and the end. Destroying a running job
// cancels it and waits for it.
class SoundExportJob : public QObject
{
    Q_OBJECT
public:
    // Steps of progressChanged(): hundredths of a percent of the text, so that even a very
    // long text moves the bar several times a second.
    static constexpr int ProgressSteps = 10000;

    explicit SoundExportJob(QObject *parent = nullptr);
    ~SoundExportJob() override;

    // Starts the export; false when one is still running.
    bool start(const SoundExportRequest &request);
    // Asks the running export to stop; finished() follows shortly, with Cancelled.
    void cancel();
    // Blocks until the export has ended (finished() is still delivered through the event loop).
    void wait();
    bool isRunning() const { return m_running.load(); }
    // The outcome of the last export that ended.
    SoundExportResult result() const;

Q_SIGNALS:
    void progressChanged(int steps); // 0..ProgressSteps
    void finished();

private:
    std::jthread m_thread;
    std::atomic<bool> m_running{false};
    mutable std::mutex m_mutex;
    SoundExportResult m_result;
};

} // namespace parlavox
