#pragma once

#include "TextEncoding.h"
#include "WordList.h"
#include "files/RegularFile.h"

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

    // `earlier`, when given, is where an earlier version kept the list: when `path` does not exist
    // yet, it is created holding that file's words, so no word added before is lost. The earlier
    // file itself is only ever read.
    explicit UserDictionary(std::string path, std::string earlier = {})
        : m_path(std::move(path)), m_earlier(std::move(earlier))
    {
    }

    const std::string &path() const { return m_path; }

    // Creates the file (and its folder) when there is none, holding the earlier list's words or
    // none. False, with error(), when that fails.
    bool ensureExists();
    // The words as the file holds them now. A file that cannot be read counts as empty, and
    // error() says why.
    const WordList &words(const TextEncoding &encoding);
    // Appends `word` and a line end; a last line without a line end is ended first so that
    // the new word does not join it. False, with error(), when the file cannot be written, or
    // when its name leads to something other than a regular file.
    bool append(TextView word, const TextEncoding &encoding);

    // Takes every line that is `word` out of the file, rewriting it whole through a temporary
    // file. False, with error(), when the file cannot be read or written.
    bool remove(TextView word, const TextEncoding &encoding);

    // Why the file could not be read or written, or "" when all went well.
    const std::string &error() const { return m_error; }

private:
    struct Stamp
    {
        bool exists = false;
        int error = 0; // why stat failed, when not because there is no such file
        files::FileIdentity identity;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;

    std::string m_path;
    std::string m_earlier;
    std::string m_error;
    WordList m_words;
    bool m_loaded = false;
    Stamp m_stamp;
    std::string m_encodingName;
};

} // namespace parlavox::spelling
