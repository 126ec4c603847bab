#pragma once

// Words and texts inside the spelling engine are sequences of Unicode code points: a "character"
// is one code point, so lengths, offsets and edit distances count what a reader counts.

#include <cstddef>
#include <string>
#include <string_view>

namespace parlavox::spelling {

using Text = std::u32string;
using TextView = std::u32string_view;

// Decodes UTF-8. Returns false, with `badByteOffset` set to the offset of the first byte that does
// not start a well-formed sequence, when the input is not valid UTF-8 (overlong forms and
// surrogates included); `out` then holds what came before it.
bool decodeUtf8(std::string_view bytes, Text &out, std::size_t *badByteOffset = nullptr);

// Decodes UTF-8, putting U+FFFD in place of each byte that does not start a well-formed sequence.
Text fromUtf8Lenient(std::string_view bytes);

std::string toUtf8(TextView text);

} // namespace parlavox::spelling
