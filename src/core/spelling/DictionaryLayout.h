#pragma once

// How a dictionary's words are spread over its members. Each word of two or more characters
// stands in one start list and one end list, chosen by its length and by the code of its first
// (start) or last (end) character, lower-cased, in the dictionary's encoding:
//   "letters_" + length tag + "_" + range + "_start" | "_end"
// with length tags "1" to "14" and "15plus", and ranges "a_e" (code < 102), "f_o" (102..111),
// "p_z" (code > 111). The builder and the reader both use these functions, so they agree.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parlavox::spelling {

// Length tags 2..15 are read; tag 15 stands for "15plus". Tag 1 may be stored and is never read.
constexpr int kFirstReadTag = 2;
constexpr int kLastTag = 15;
constexpr int kRangeCount = 3;

enum class ListEnd { Start, End };

// The length tag of a word of `length` characters: the length itself up to 14, else 15.
inline int lengthTag(std::size_t length)
{
    return length >= 15 ? 15 : static_cast<int>(length);
}

// 0 for "a_e", 1 for "f_o", 2 for "p_z".
inline int letterRange(std::uint32_t code)
{
    return code < 102 ? 0 : code <= 111 ? 1 : 2;
}

// "letters_7" or "letters_15plus".
std::string tagName(int tag);
// "letters_7_f_o_start".
std::string listName(int tag, int range, ListEnd end);

// Prefix (and suffix) length used by the suggestion search for a word of `length` characters:
// a third of it, rounded, at least 1.
inline std::size_t affixLength(std::size_t length)
{
    const std::size_t n = (length + 1) / 3;
    return n < 1 ? 1 : n;
}

// When `memberName` names an encoding ("encoding=macintosh"; the part before the first "=" is
// compared without regard to case), the name of that encoding: the text up to the next "=" or the
// end. Otherwise nullopt.
std::optional<std::string> encodingMemberValue(std::string_view memberName);

// The member name that records `encodingName` as a dictionary's encoding.
inline std::string encodingMemberName(std::string_view encodingName)
{
    return "encoding=" + std::string(encodingName);
}

} // namespace parlavox::spelling
