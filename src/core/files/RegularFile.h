#pragma once

// Reading and writing files that come from outside, so that no FIFO can hang the program, no
// device or oversized file can exhaust its memory, and nothing it writes lands on a device or a
// folder through a symbolic link. Plain POSIX, so that every layer of the program can use it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace parlavox::files {

struct FileBytes
{
    std::string bytes;
    // Empty when the file was read whole; otherwise the reason as a clause ("it is a pipe, not a
    // file", "it is larger than 512 MB", strerror's text), to be put after the file's name.
    std::string problem;
    bool missing = false; // the path names nothing (or a link to nothing)

    bool ok() const { return problem.empty(); }
};

// Answers false to stop reading; `done` and `total` count bytes.
using ReadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Reads `path` whole when it is a regular file of at most `maxBytes` bytes. The file is opened
// non-blocking and checked through its descriptor, so a FIFO is refused without waiting for a
// writer, and a file that grows past the bound while it is read is refused too. When `progress`
// answers false the read stops with the problem "cancelled" (see kCancelled).
FileBytes readRegularFile(const std::string &path, std::uint64_t maxBytes, const ReadProgress &progress = {});

inline constexpr const char *kCancelled = "cancelled";

// Empty when `path` may be written (created or replaced) by the program; otherwise why not, as a
// clause as above. A path may be written when it does not exist yet, or when it (or the file a
// symbolic link leads to) is a regular file. A link to a folder, a device, a pipe or to nothing
// is refused: writing through it would replace what it points at.
std::string writeTargetProblem(const std::string &path);

// "512 MB": a byte count as a person reads it, in whole units of 1024.
std::string sizeInWords(std::uint64_t bytes);

// strerror's text for `error`, with "the disk is full" for ENOSPC and EDQUOT.
std::string errorText(int error);

// A file's name as messages show it: between typographic double quotes.
std::string quoted(const std::string &path);

// What tells one state of a file from another: which file it is (device and inode), its size and
// its modification time. A file rewritten, replaced or touched gets another identity.
struct FileIdentity
{
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file at `path` (links followed); nothing when stat fails, errno then
// telling why.
std::optional<FileIdentity> fileIdentity(const std::string &path);

} // namespace parlavox::files
