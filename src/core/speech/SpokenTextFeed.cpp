/*
 * A mutex-guarded text that can grow once, from a beginning to the whole, with a condition
 * variable that wakes waitFor() on completion or on close. Snapshots copy the text and both flags
 * under the lock.
 */
#include "SpokenTextFeed.h"

namespace parlavox {

SpokenTextFeed::SpokenTextFeed(QString text, Part part) : m_text(std::move(text)), m_whole(part == Part::Whole) {}

void SpokenTextFeed::complete(QString whole)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_whole || m_closed)
            return;
        m_text = std::move(whole);
        m_whole = true;
    }
    m_changed.notify_all();
}

void SpokenTextFeed::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

SpokenTextFeed::Snapshot SpokenTextFeed::waitFor(qsizetype from, qsizetype units) const
{
    std::unique_lock lock(m_mutex);
    // E.g. from 100 with units 50, this waits until the text holds at least 151 units.
    m_changed.wait(lock, [&] { return m_whole || m_closed || m_text.size() - from > units; });
    return {m_text, m_whole, m_closed};
}

SpokenTextFeed::Snapshot SpokenTextFeed::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return {m_text, m_whole, m_closed};
}

} // namespace parlavox
