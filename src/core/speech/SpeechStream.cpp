/*
 * A bounded sample queue guarded by one mutex. write() blocks on m_space until fewer than
 * aheadLimit samples are unread, and read(), skip() and close() wake it. Unread samples sit in
 * m_buffer from m_head on, and word events wait in m_words until the heard count passes them.
 * close() discards both and fails later writes, while finish() only marks the end.
 */
#include "SpeechStream.h"

#include <algorithm>
#include <cstring>

namespace parlavox {

SpeechStream::SpeechStream(int sampleRate, int64_t aheadLimit)
    : m_sampleRate(sampleRate), m_aheadLimit(std::max<int64_t>(aheadLimit, 1))
{
}

bool SpeechStream::write(std::span<const int16_t> samples)
{
    std::unique_lock lock(m_mutex);
    // Only the unread count before this write is checked, so one large chunk can pass the limit.
    // E.g. with limit 100, 99 unread and 500 written, 599 samples are unread.
    m_space.wait(lock, [this] { return m_closed || m_written - m_read < m_aheadLimit; });
    if (m_closed)
        return false;
    // The buffer is compacted only once the read part is at least half its size, so erasing stays
    // cheap per sample. E.g. head 600 in a buffer of 1000 drops those 600.
    if (m_head > 0 && m_head >= m_buffer.size() / 2) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    m_buffer.insert(m_buffer.end(), samples.begin(), samples.end());
    m_written += static_cast<int64_t>(samples.size());
    return true;
}

void SpeechStream::addWord(const SpokenWord &word)
{
    std::lock_guard lock(m_mutex);
    m_words.push_back(word);
}

void SpeechStream::finish(const QString &error)
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_error = error;
}

int64_t SpeechStream::read(int16_t *out, int64_t max)
{
    std::lock_guard lock(m_mutex);
    const int64_t n = std::min<int64_t>(max, static_cast<int64_t>(m_buffer.size() - m_head));
    if (n <= 0)
        return 0;
    if (out)
        std::memcpy(out, m_buffer.data() + m_head, static_cast<size_t>(n) * sizeof(int16_t));
    m_head += static_cast<size_t>(n);
    m_read += n;
    m_space.notify_all();
    return n;
}

int64_t SpeechStream::skip(int64_t max)
{
    return read(nullptr, max);
}

void SpeechStream::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_buffer.clear();
        m_head = 0;
        m_words.clear();
    }
    m_space.notify_all();
}

std::vector<SpokenWord> SpeechStream::takeWordsBefore(int64_t heardSamples)
{
    std::lock_guard lock(m_mutex);
    std::vector<SpokenWord> due;
    while (!m_words.empty() && m_words.front().sample < heardSamples) {
        due.push_back(m_words.front());
        m_words.pop_front();
    }
    return due;
}

bool SpeechStream::finished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool SpeechStream::drained() const
{
    std::lock_guard lock(m_mutex);
    return m_finished && m_head == m_buffer.size();
}

int64_t SpeechStream::readSamples() const
{
    std::lock_guard lock(m_mutex);
    return m_read;
}

int64_t SpeechStream::writtenSamples() const
{
    std::lock_guard lock(m_mutex);
    return m_written;
}

QString SpeechStream::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

} // namespace parlavox
