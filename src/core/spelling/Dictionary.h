#pragma once

#include "DictionaryLayout.h"
#include "TextEncoding.h"
#include "WordList.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace parlavox::spelling {

// A dictionary container read whole into memory: the encoding its first encoding member names
// (Mac OS Roman when there is none or ICU does not know it) and its 84 word lists of length tags
// 2 to 15plus. Loading either gives all of it or throws DictionaryError: a container that lacks
// a list that a lookup or a search may need is refused rather than half used. The lists of tag 1
// are optional: only a suggestion search for a one-character word reads them, and it finds
// nothing where they are missing.
//
// Opening reads the container and checks that every list is there; each list is decoded and
// indexed the first time a lookup or a search needs it, so opening a dictionary of a million
// forms costs the reading alone, and a check pays only for the lists its words fall in. A list is
// decoded once, by whichever thread needs it first.
class Dictionary
{
public:
    static std::unique_ptr<Dictionary> load(const std::string &path);
    // The same, but the last dictionary loaded is kept and handed out again while its file is
    // unchanged (same file, size and modification time), so a check that opens the dictionary
    // anew does not read and index it again. A changed file is loaded afresh.
    static std::shared_ptr<const Dictionary> loadShared(const std::string &path);
    // Lets go of the dictionary loadShared keeps; the next loadShared reads its file afresh.
    static void releaseShared();

    const std::string &path() const { return m_path; }
    // The internet name of the encoding the lists were read in ("macintosh" when none was named).
    const std::string &encodingName() const { return m_encodingName; }
    const WordList &list(int tag, int range, ListEnd end) const
    {
        const auto slot =
            static_cast<std::size_t>(((tag - 1) * kRangeCount + range) * 2 + (end == ListEnd::End ? 1 : 0));
        std::call_once(m_ready[slot], [this, slot] { decodeList(slot); });
        return m_lists[slot];
    }
    std::size_t memoryBytes() const;

private:
    static constexpr std::size_t kListCount = kLastTag * kRangeCount * 2; // tags 1 to 15
    void decodeList(std::size_t slot) const;

    std::string m_path;
    std::string m_encodingName;
    std::optional<TextEncoding> m_encoding;
    mutable std::mutex m_decoding;                    // the converter serves one list at a time
    mutable std::array<std::string, kListCount> m_raw; // a list's bytes until it is decoded
    mutable std::array<std::once_flag, kListCount> m_ready;
    mutable std::array<WordList, kListCount> m_lists;
};

// The encoding a container's member names select: the first member whose name is an encoding
// name decides; nullopt when there is none or it names an encoding ICU does not know.
std::optional<std::string> encodingFromMemberNames(const std::vector<std::string> &names);

} // namespace parlavox::spelling
