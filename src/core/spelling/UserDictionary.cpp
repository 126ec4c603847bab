#include "UserDictionary.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parlavox::spelling {

namespace {

std::string quoted(const std::string &path)
{
    return "\u201C" + path + "\u201D";
}

// Closes a file descriptor on every way out. Don't retry close on EINTR: the descriptor is gone.
struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

UserDictionary::Stamp UserDictionary::stampNow() const
{
    Stamp stamp;
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

bool UserDictionary::ensureExists()
{
    m_error.clear();
    if (stampNow().exists)
        return true;
    FileDescriptor file{::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)};
    if (file.fd < 0) {
        m_error = "The user dictionary " + quoted(m_path) + " cannot be created: " + std::strerror(errno) + ".";
        return false;
    }
    return true;
}

const WordList &UserDictionary::words(const TextEncoding &encoding)
{
    const Stamp now = stampNow();
    if (m_loaded && now == m_stamp && encoding.name() == m_encodingName)
        return m_words;
    m_loaded = true;
    m_stamp = now;
    m_error.clear();
    m_encodingName = encoding.name();
    m_words = WordList();
    if (!now.exists)
        return m_words; // nothing added yet
    FileDescriptor file{::open(m_path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        m_error = "The user dictionary " + quoted(m_path) + " cannot be read: " + std::strerror(errno) + ".";
        return m_words;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = "The user dictionary " + quoted(m_path) + " cannot be read: " + std::strerror(errno) + ".";
            return m_words;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    m_words = WordList::fromLines(encoding.decode(bytes));
    return m_words;
}

bool UserDictionary::append(TextView word, const TextEncoding &encoding)
{
    m_error.clear();
    Text held(word);
    encoding.holdInPlace(held);
    const auto bytes = encoding.encode(held);
    const auto lineEnd = encoding.encode(U"\n");
    if (!bytes || !lineEnd) {
        m_error = "The word cannot be written in the user dictionary's encoding " + encoding.name() + ".";
        return false;
    }
    FileDescriptor file{::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644)};
    if (file.fd < 0) {
        m_error = "The user dictionary " + quoted(m_path) + " cannot be written: " + std::strerror(errno) + ".";
        return false;
    }
    std::string record;
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && info.st_size > 0) {
        char last = '\n';
        if (::pread(file.fd, &last, 1, info.st_size - 1) == 1 && last != '\n' && last != '\r')
            record = *lineEnd;
    }
    record += *bytes;
    record += *lineEnd;
    const bool written = writeAll(file.fd, record.data(), record.size());
    m_loaded = false; // read back at the next lookup, with whatever else changed in the file
    if (!written) {
        m_error = "The user dictionary " + quoted(m_path) + " cannot be written: " + std::strerror(errno) + ".";
        return false;
    }
    return true;
}

} // namespace parlavox::spelling
