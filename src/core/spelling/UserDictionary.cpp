/*
 * Keeps the user's word file on disk and a parsed copy of it in memory. words() rereads and
 * decodes the file only when its stamp (from files::fileIdentity) or the encoding's name differs
 * from the last read. append() writes in place, and remove() rewrites the whole file through a
 * temporary one. Both clear m_loaded, so the next words() reads the file again. ensureExists()
 * creates the file exclusively, seeded with the earlier file's bytes. Each public call starts by
 * clearing m_error and leaves the reason for any failure in it.
 */
#include "UserDictionary.h"

#include "files/RegularFile.h"

#include <cerrno>
#include <filesystem>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parlavox::spelling {

namespace {

// Closes a file descriptor on every way out. Don't retry close on EINTR: the descriptor is gone.
struct FileDescriptor
{
    // -1 means no descriptor, so a failed open leaves nothing to close.
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Calls write until every byte is out, since one call may write fewer bytes than asked; EINTR
// retries, and a result of 0 counts as failure so the loop cannot spin forever.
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
    const std::optional<files::FileIdentity> identity = files::fileIdentity(m_path);
    // A missing folder gives ENOTDIR or ENOENT just as a missing file does, so both read as an
    // empty list; any other errno is kept, so words() still tries the read and reports it.
    if (!identity) {
        stamp.error = (errno == ENOENT || errno == ENOTDIR) ? 0 : errno; // no such file: nothing added yet
        return stamp;
    }
    stamp.exists = true;
    stamp.identity = *identity;
    return stamp;
}

bool UserDictionary::ensureExists()
{
    m_error.clear();
    if (stampNow().exists)
        return true; // whatever it is, append() and words() check it before use
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored); // a failure shows in the open below
    std::string content;
    // An earlier file that cannot be read is passed over, and the new file is created empty rather
    // than not at all.
    if (!m_earlier.empty()) {
        const files::FileBytes earlier = files::readRegularFile(m_earlier, kMaxBytes);
        if (earlier.ok())
            content = earlier.bytes;
    }
    // Exclusive and not through a link: a link left at this name is never followed to create a file.
    FileDescriptor file{::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (file.fd < 0 || !writeAll(file.fd, content.data(), content.size())) {
        // errno is taken first, since writeTargetProblem may make calls that overwrite it.
        const int error = errno;
        const std::string problem = files::writeTargetProblem(m_path);
        m_error = "The user dictionary " + files::quoted(m_path) + " cannot be created: " +
                  (problem.empty() ? files::errorText(error) : problem) + ".";
        // The file exists here only if this call created it; removing it after a failed write
        // leaves no half-seeded file, so the next call seeds it again from the earlier list.
        if (file.fd >= 0)
            ::unlink(m_path.c_str());
        return false;
    }
    return true;
}

const WordList &UserDictionary::words(const TextEncoding &encoding)
{
    const Stamp now = stampNow();
    // The encoding is part of the key because the same bytes decode to other words in another
    // encoding.
    if (m_loaded && now == m_stamp && encoding.name() == m_encodingName)
        return m_words;
    // Set before the read, so a file that cannot be read is not tried again until its stamp or the
    // encoding changes; the list stays empty meanwhile.
    m_loaded = true;
    m_stamp = now;
    m_error.clear();
    m_encodingName = encoding.name();
    m_words = WordList();
    // A stat failure other than a missing file falls through to the read, which reports the
    // problem.
    if (!now.exists && now.error == 0)
        return m_words; // nothing added yet
    const files::FileBytes file = files::readRegularFile(m_path, kMaxBytes);
    if (!file.ok()) {
        m_error = "The user dictionary " + files::quoted(m_path) + " cannot be read: " + file.problem + ".";
        return m_words;
    }
    const std::string &bytes = file.bytes;
    m_words = WordList::fromLines(encoding.decode(bytes));
    return m_words;
}

bool UserDictionary::append(TextView word, const TextEncoding &encoding)
{
    m_error.clear();
    Text held(word);
    // Characters the encoding lacks become U+001A first, so encode() below fails only when even
    // the held text has no bytes.
    encoding.holdInPlace(held);
    const auto bytes = encoding.encode(held);
    // The line end is encoded as well, because it may take more than one byte in this encoding.
    const auto lineEnd = encoding.encode(U"\n");
    if (!bytes || !lineEnd) {
        m_error = "The word cannot be written in the user dictionary's encoding " + encoding.name() + ".";
        return false;
    }
    const auto cannotWrite = [this](const std::string &why) {
        m_error = "The user dictionary " + files::quoted(m_path) + " cannot be written: " + why + ".";
        return false;
    };
    if (const std::string problem = files::writeTargetProblem(m_path); !problem.empty())
        return cannotWrite(problem);
    // Non-blocking, then checked through the descriptor: what the name leads to may have
    // changed since the check above.
    FileDescriptor file{::open(m_path.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    // Only a name that leads nowhere is created, exclusively and without following a link; an
    // existing file is opened as it is.
    if (file.fd < 0 && errno == ENOENT)
        file.fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd < 0)
        return cannotWrite(files::errorText(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return cannotWrite(files::errorText(errno));
    // O_NONBLOCK above keeps the open from waiting on a pipe; this fstat of the descriptor
    // decides, whatever the name led to at the earlier check.
    if (!S_ISREG(info.st_mode))
        return cannotWrite("it is not a file");
    if (std::uint64_t(info.st_size) > kMaxBytes) // a word added there would never be read
        return cannotWrite("it is larger than " + files::sizeInWords(kMaxBytes) + ", the most that is read");
    std::string record;
    if (info.st_size > 0) {
        char last = '\n';
        // pread reads at an offset of its own, so it sees the last byte whatever O_APPEND does to
        // the write position; e.g. a file ending in "cat" gets a line end before the new word, and
        // one ending in a line feed does not.
        if (::pread(file.fd, &last, 1, info.st_size - 1) == 1 && last != '\n' && last != '\r')
            record = *lineEnd;
    }
    record += *bytes;
    record += *lineEnd;
    const bool written = writeAll(file.fd, record.data(), record.size());
    m_loaded = false; // read back at the next lookup, with whatever else changed in the file
    if (!written)
        return cannotWrite(files::errorText(errno));
    return true;
}

bool UserDictionary::remove(TextView word, const TextEncoding &encoding)
{
    m_error.clear();
    const auto cannot = [this](const std::string &why) {
        m_error = "The user dictionary " + files::quoted(m_path) + " cannot be written: " + why + ".";
        return false;
    };
    if (const std::string problem = files::writeTargetProblem(m_path); !problem.empty())
        return cannot(problem);
    const files::FileBytes file = files::readRegularFile(m_path, kMaxBytes);
    if (!file.ok())
        return cannot(file.problem);
    const Text text = encoding.decode(file.bytes);
    Text kept;
    // Splits at each carriage return or line feed; a CRLF pair leaves an empty line between them,
    // which is dropped like any empty line, and each kept line ends with a line feed.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of(U"\r\n", start);
        if (end == Text::npos)
            end = text.size();
        const TextView line = TextView(text).substr(start, end - start);
        // The match is exact and case-sensitive: removing "cat" from the lines "Cat" and "cat"
        // keeps "Cat".
        if (!line.empty() && line != word) {
            kept.append(line);
            kept.push_back(U'\n');
        }
        start = end + 1;
    }
    const auto bytes = encoding.encode(kept);
    if (!bytes)
        return cannot("its words cannot be written in the encoding " + encoding.name());
    // A new file beside the one a link leads to, named at random and taken exclusively, then
    // renamed over it with the old one's permissions.
    char *resolved = ::realpath(m_path.c_str(), nullptr);
    // When realpath fails, the name itself is the target.
    const std::string target = resolved ? resolved : m_path;
    std::free(resolved);
    struct stat old {};
    // The 07777 mask keeps the old file's permission bits, special bits included; 0644 is used
    // when stat fails.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::string temporary = target + ".XXXXXX";
    // mkstemp fills in the X's and creates the file exclusively with its own mode, hence the
    // fchmod after it.
    FileDescriptor out{::mkstemp(temporary.data())};
    if (out.fd < 0)
        return cannot(files::errorText(errno));
    // The fsync puts the new words on disk before rename moves them to the name, so the name never
    // leads to a partly written list.
    if (::fchmod(out.fd, mode) != 0 || !writeAll(out.fd, bytes->data(), bytes->size()) || ::fsync(out.fd) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        // errno is saved before unlink can change it.
        const int error = errno;
        ::unlink(temporary.c_str());
        return cannot(files::errorText(error));
    }
    m_loaded = false;
    return true;
}

} // namespace parlavox::spelling
