#pragma once

// The one wrapper around ICU in the program: text encodings looked up by internet name, conversion
// between them and Unicode, and the simple (one character for one character) case mappings.

#include "Utf.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct UConverter;

namespace parlavox::spelling {

// A character encoding of word lists and user dictionaries. Not thread-safe: the converter keeps
// state between calls, so each thread needs its own TextEncoding.
class TextEncoding
{
public:
    // The encoding whose internet (IANA) name is `name`, case ignored, or nullopt when there is none.
    static std::optional<TextEncoding> byInternetName(std::string_view name);
    // Mac OS Roman, internet name "macintosh": what word lists are in when a dictionary names none.
    static TextEncoding macRoman();

    TextEncoding(TextEncoding &&) noexcept;
    TextEncoding &operator=(TextEncoding &&) noexcept;
    ~TextEncoding();

    const std::string &name() const { return m_name; }

    // Bytes in this encoding to Unicode; malformed bytes become a substitute character.
    Text decode(std::string_view bytes) const;
    // Unicode to bytes in this encoding, or nullopt when a character has no code in it.
    std::optional<std::string> encode(TextView text) const;

    // The character as this encoding holds it: `c` itself, or U+001A (the substitute control
    // character, which is neither a letter nor a separator) when the encoding has no code for it.
    // One character always gives one character, so offsets in a converted text stay those of
    // the original.
    char32_t held(char32_t c) const { return c < 0x80 && m_asciiCompatible ? c : heldOther(c); }
    void holdInPlace(Text &text) const;

    // The number a character has in this encoding: the code point in the Unicode encodings, the
    // byte in single-byte ones, the bytes read as one big-endian number in the others.
    // `c` should be a held character; one the encoding cannot hold gives 26 (U+001A).
    std::uint32_t code(char32_t c) const;

private:
    struct ConverterDeleter
    {
        void operator()(UConverter *c) const;
    };
    TextEncoding(UConverter *converter, std::string name);
    bool canHold(char32_t c) const;
    char32_t heldOther(char32_t c) const;
    std::optional<std::string> encodeOne(char32_t c) const;

    std::unique_ptr<UConverter, ConverterDeleter> m_converter;
    std::string m_name;
    bool m_unicode = false;      // a UTF of some kind: holds every character, codes are code points
    bool m_asciiCompatible = false;
    mutable std::vector<std::uint8_t> m_holds; // per BMP character: 0 not yet known, 1 held, 2 not
    mutable std::unordered_map<char32_t, std::uint32_t> m_codes;
};

// Simple case mappings and the uppercase-letter test (general category Lu).
char32_t lowerOther(char32_t c);
inline char32_t lowerChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return lowerOther(c);
}
char32_t upperChar(char32_t c);
bool isUppercaseLetter(char32_t c);
void lowerInPlace(Text &text);
Text lowered(TextView text);

} // namespace parlavox::spelling
