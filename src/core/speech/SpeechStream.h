#pragma once

#include "EspeakEngine.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

namespace parlavox {

// The audio of one reading on its way from the engine thread to the listener, with the words it
// holds. The engine writes, the audio output reads; the writer waits while more than `aheadLimit`
// samples are waiting to be heard, so a long text is never rendered far ahead of the listener.
// Closing the stream (a stop) wakes the writer and makes every later write fail.
class SpeechStream {
public:
    SpeechStream(int sampleRate, int64_t aheadLimit);

    int sampleRate() const { return m_sampleRate; }

    // Engine side.
    bool write(std::span<const int16_t> samples); // false once closed
    void addWord(const SpokenWord &word);
    void finish(const QString &error); // the rendering has ended, for good or with `error`

    // Listener side: copies up to `max` samples and answers how many; never waits.
    int64_t read(int16_t *out, int64_t max);
    int64_t skip(int64_t max); // as read(), without the copy
    void close();

    // Words whose first sample lies before `heardSamples` (the listener has begun to hear them),
    // removed from the stream in order.
    std::vector<SpokenWord> takeWordsBefore(int64_t heardSamples);

    bool finished() const;        // the engine has written all it will write
    bool drained() const;         // finished, and every sample has been read
    int64_t readSamples() const;  // samples handed to the listener so far
    int64_t writtenSamples() const;
    QString error() const;

private:
    const int m_sampleRate;
    const int64_t m_aheadLimit;
    mutable std::mutex m_mutex;
    std::condition_variable m_space;
    std::vector<int16_t> m_buffer; // unread samples start at m_head
    size_t m_head = 0;
    int64_t m_read = 0;
    int64_t m_written = 0;
    std::deque<SpokenWord> m_words;
    bool m_finished = false;
    bool m_closed = false;
    QString m_error;
};

} // namespace parlavox
