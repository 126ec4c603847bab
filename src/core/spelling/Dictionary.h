#pragma once

#include "DictionaryLayout.h"
#include "TextEncoding.h"
#include "WordList.h"

#include <array>
#include <memory>
#include <string>

namespace parlavox::spelling {

// A dictionary container read whole into memory: the encoding its first encoding member names
// (Mac OS Roman when there is none or ICU does not know it) and its 84 word lists of length tags
// 2 to 15plus. Loading either gives all of it or throws DictionaryError: a container that lacks
// a list that a lookup or a search may need is refused rather than half used. The lists of tag 1
// are optional: only a suggestion search for a one-character word reads them, and it finds
// nothing where they are missing.
class Dictionary
{
public:
    static std::unique_ptr<Dictionary> load(const std::string &path);

    const std::string &path() const { return m_path; }
    // The internet name of the encoding the lists were read in ("macintosh" when none was named).
    const std::string &encodingName() const { return m_encodingName; }
    const WordList &list(int tag, int range, ListEnd end) const
    {
        return m_lists[static_cast<std::size_t>(((tag - 1) * kRangeCount + range) * 2 + (end == ListEnd::End ? 1 : 0))];
    }
    std::size_t memoryBytes() const;

private:
    static constexpr std::size_t kListCount = kLastTag * kRangeCount * 2; // tags 1 to 15
    std::string m_path;
    std::string m_encodingName;
    std::array<WordList, kListCount> m_lists;
};

// The encoding a container's member names select: the first member whose name is an encoding
// name decides; nullopt when there is none or it names an encoding ICU does not know.
std::optional<std::string> encodingFromMemberNames(const std::vector<std::string> &names);

} // namespace parlavox::spelling
