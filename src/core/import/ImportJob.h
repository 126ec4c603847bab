#pragma once

#include "ImportFailure.h"

#include <QtGlobal>

#include <atomic>
#include <functional>

namespace parlavox::importing {

// What one import is allowed and how it reports: shared by every importer of one run.
class ImportJob {
public:
    ImportJob(std::function<void(int)> progress, const std::atomic_bool *cancel, qint64 maxUnpackedBytes)
        : m_progress(std::move(progress)), m_cancel(cancel), m_maxUnpackedBytes(maxUnpackedBytes)
    {
    }

    // Reports `done` of `total` steps as a percentage, only when the percentage moves on, and
    // throws ImportCancelled once the cancel flag is set.
    void step(qint64 done, qint64 total)
    {
        checkCancel();
        if (!m_progress || total <= 0)
            return;
        const int percent = static_cast<int>(qBound(qint64(0), done * 100 / total, qint64(100)));
        if (percent != m_lastPercent) {
            m_lastPercent = percent;
            m_progress(percent);
        }
    }

    void checkCancel() const
    {
        if (cancelled())
            throw ImportCancelled{};
    }

    // May be asked from any thread.
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    qint64 maxUnpackedBytes() const { return m_maxUnpackedBytes; }

private:
    std::function<void(int)> m_progress;
    const std::atomic_bool *m_cancel = nullptr;
    qint64 m_maxUnpackedBytes = 0;
    int m_lastPercent = -1;
};

} // namespace parlavox::importing
