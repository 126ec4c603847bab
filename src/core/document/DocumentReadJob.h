#pragma once

#include "document/TextFile.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// Reads one text file off the user-interface thread and reports on the thread that owns the job,
// through queued signals: the progress as it changes and the end. Destroying a running job
// cancels it and waits for it.
class DocumentReadJob : public QObject
{
    Q_OBJECT
public:
    static constexpr int ProgressSteps = 1000;

    // Reads a file on the job's thread: `progress` answers false once the read is cancelled, and
    // `cancel` is set then too, for readers that poll a flag instead.
    using Reader = std::function<TextFileRead(const QString &path, const TextReadProgress &progress,
                                              const std::atomic_bool &cancel)>;

    explicit DocumentReadJob(QObject *parent = nullptr);
    ~DocumentReadJob() override;

    // Starts reading `path` with `reader` (none: as a text file); false when a read is still running.
    bool start(const QString &path, Reader reader = {});
    // Asks the read to stop. The result is then cancelled even if the read had already ended, so
    // that a person's Cancel always leaves the document as it was.
    void cancel();
    void wait();
    bool isRunning() const { return m_running.load(); }
    bool isCancelled() const { return m_cancel.load(); }
    // The outcome of the last read that ended (taken out: a second call answers an empty result).
    TextFileRead takeResult();

Q_SIGNALS:
    void progressChanged(int steps); // 0..ProgressSteps
    void finished();

private:
    std::jthread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    std::mutex m_mutex;
    TextFileRead m_result;
};
