#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>

namespace parlavox {

// The text of a reading, handed to the engine thread. A long document's text takes longer to
// gather than speech takes to start, so a reading may begin with the first part of its text and
// receive the whole later; the engine waits for it only if it gets that far first.
class SpokenTextFeed {
public:
    enum class Part { Whole, Beginning };

    SpokenTextFeed(QString text, Part part);

    // The whole text, which starts with the beginning given before. Ignored once whole or closed.
    void complete(QString whole);
    // A stop: nothing more will come, and a waiting engine gives up.
    void close();

    struct Snapshot {
        QString text; // shares its characters with the feed
        bool whole = false;
        bool closed = false;
    };
    // Waits until the text reaches more than `units` past `from`, or is whole, or is closed.
    Snapshot waitFor(qsizetype from, qsizetype units) const;
    Snapshot snapshot() const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QString m_text;
    bool m_whole;
    bool m_closed = false;
};

} // namespace parlavox
