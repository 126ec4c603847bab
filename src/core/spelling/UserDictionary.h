#pragma once

#include "TextEncoding.h"
#include "WordList.h"

#include <cstdint>
#include <string>

namespace parlavox::spelling {

// The user's own word list: a plain text file, one word per line, in the encoding of the
// dictionary opened last. Held in memory and read anew whenever the file changes (another
// program, or this one appending), so a lookup always answers as if it had read the file.
class UserDictionary
{
public:
    // The most that is read of the file, in bytes: over a million words. A larger file (or a
    // device, a pipe, a folder) is not read, and error() says why.
    static constexpr std::uint64_t kMaxBytes = 16 << 20;

    explicit UserDictionary(std::string path) : m_path(std::move(path)) {}

    const std::string &path() const { return m_path; }

    // Creates the file, empty, when there is none. False, with error(), when that fails.
    bool ensureExists();
    // The words as the file holds them now. A file that cannot be read counts as empty, and
    // error() says why.
    const WordList &words(const TextEncoding &encoding);
    // Appends `word` and a line end; a last line without a line end is ended first so that
    // the new word does not join it. False, with error(), when the file cannot be written, or
    // when its name leads to something other than a regular file.
    bool append(TextView word, const TextEncoding &encoding);

    // Why the file could not be read or written, or "" when all went well.
    const std::string &error() const { return m_error; }

private:
    struct Stamp
    {
        bool exists = false;
        int error = 0; // why stat failed, when not because there is no such file
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;

    std::string m_path;
    std::string m_error;
    WordList m_words;
    bool m_loaded = false;
    Stamp m_stamp;
    std::string m_encodingName;
};

} // namespace parlavox::spelling
