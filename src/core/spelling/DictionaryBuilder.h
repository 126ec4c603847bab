#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace parlavox::spelling {

// Words longer than this are left out of a dictionary: no language has them, and a megabyte of
// letters on one line is a broken list, not a word.
constexpr std::size_t kLongestWord = 255;

struct BuildSummary
{
    std::size_t words = 0;        // words stored
    std::size_t unencodable = 0;  // left out: the encoding cannot hold them
    std::size_t tooLong = 0;      // left out: longer than kLongestWord characters
    std::size_t repeated = 0;     // left out: the same word (same letters, same case) already stored
};

// Builds the dictionary container `outPath` from UTF-8 word lists, one word per line: first the
// member "encoding=<encodingName>", then every word list of length tags 1 to 15plus (tag 1
// only when it has words; the others always, empty or not), each word in the start list and the
// end list the engine reads it from, in the order of the input, each word once. The file
// appears whole or not at all. Throws DictionaryError (BadInput for an unknown encoding, a list that cannot be read, is
// not UTF-8 or holds no words; Unwritable).
BuildSummary buildDictionary(const std::string &encodingName, const std::vector<std::string> &wordListPaths,
                             const std::string &outPath);

} // namespace parlavox::spelling
