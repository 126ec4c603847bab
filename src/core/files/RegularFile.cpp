/*
 * Opens and reads files only when they are regular, and turns failures into short English reasons
 * for messages. readRegularFile checks the opened descriptor with fstat, so the kind and size
 * checked belong to the file actually read; it then allocates once and reads in slices with
 * progress. writeTargetProblem inspects a path, and a link's target, before a write. fileIdentity
 * takes device, inode, size and modification time from stat, and the other helpers build the
 * wording.
 */
#include "files/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parlavox::files {

namespace {

// Closes a descriptor on every way out. Don't retry close on EINTR: the descriptor is gone.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What a file that is not a regular one is: "a folder", "a pipe", ...
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

std::string notAFile(mode_t mode)
{
    return "it is " + kindOf(mode) + ", not a file";
}

} // namespace

std::string sizeInWords(std::uint64_t bytes)
{
    const char *units[] = {"bytes", "KB", "MB", "GB", "TB"};
    int unit = 0;
    // Divides only while the count is an exact multiple: kMaxDocumentBytes, 512 << 20, reads "512
    // MB", but 1536 stays "1536 bytes". TB is the largest unit.
    while (bytes >= 1024 && bytes % 1024 == 0 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    return std::to_string(bytes) + " " + units[unit];
}

std::string errorText(int error)
{
    // Quota and space exhaustion both read as a full disk; every other code uses strerror's text.
    if (error == ENOSPC || error == EDQUOT)
        return "the disk is full";
    return std::strerror(error);
}

FileBytes readRegularFile(const std::string &path, std::uint64_t maxBytes, const ReadProgress &progress)
{
    FileBytes result;
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        // ENOENT sets `missing`, so a vanished file can be told apart from other failures.
        result.missing = error == ENOENT;
        result.problem = error == ELOOP ? "it is a symbolic link that leads round in a loop" : errorText(error);
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.problem = errorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = notAFile(info.st_mode);
        return result;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // Built once for both size checks.
    const std::string tooLarge = "it is larger than " + sizeInWords(maxBytes) + ", the most that is read";
    if (size > maxBytes) {
        result.problem = tooLarge;
        return result;
    }
    // The whole size is allocated up front; a failed allocation is reported instead of thrown.
    try {
        result.bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc &) {
        result.problem = "there is not enough memory to read it";
        return result;
    }
    // Read in slices so that progress can be shown and a cancel heard.
    constexpr std::size_t kSlice = 4 << 20;
    std::size_t done = 0;
    // The file is read in 4 MiB slices, and EINTR retries the same slice. Progress comes after
    // each slice, with fstat's size as the total; a false answer cancels with kCancelled and no
    // bytes.
    while (done < result.bytes.size()) {
        const ssize_t n = ::read(file.fd, result.bytes.data() + done, std::min(kSlice, result.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.problem = errorText(errno);
            result.bytes.clear();
            return result;
        }
        // A file that shrank ends the loop early, and the buffer is then cut to what was read.
        if (n == 0)
            break; // shrunk since fstat
        done += static_cast<std::size_t>(n);
        if (progress && !progress(done, size)) {
            result.problem = kCancelled;
            result.bytes.clear();
            return result;
        }
    }
    result.bytes.resize(done);
    // A file still being written may have grown since fstat: take the rest, within the bound.
    char more[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, more, sizeof more);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Going past maxBytes fails the read with the same too-large reason and no bytes.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.problem = tooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(more, static_cast<std::size_t>(n));
    }
    result.bytes.resize(done);
    return result;
}

std::string writeTargetProblem(const std::string &path)
{
    struct stat link {};
    // lstat looks at the path itself, not a link's target. A missing path means a new file and
    // raises no problem.
    if (::lstat(path.c_str(), &link) != 0)
        return errno == ENOENT ? std::string() : errorText(errno); // a new file
    if (S_ISREG(link.st_mode))
        return {};
    if (!S_ISLNK(link.st_mode))
        return notAFile(link.st_mode);
    struct stat target {};
    // stat follows the link, so the target's kind decides. A dangling link or a loop gets its own
    // wording.
    if (::stat(path.c_str(), &target) != 0) {
        if (errno == ELOOP)
            return "it is a symbolic link that leads round in a loop";
        if (errno == ENOENT)
            return "it is a symbolic link to a file that does not exist";
        return errorText(errno);
    }
    if (!S_ISREG(target.st_mode))
        return "it is a symbolic link to " + kindOf(target.st_mode) + ", not to a file";
    return {};
}

std::string quoted(const std::string &path)
{
    // Wraps the path in curly double quotes.
    return "\u201C" + path + "\u201D";
}

std::optional<FileIdentity> fileIdentity(const std::string &path)
{
    struct stat info {};
    // A path that cannot be stat'ed has no identity. stat follows links, so the identity is the
    // target's.
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

} // namespace parlavox::files
