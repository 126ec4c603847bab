/*
 * Converts between UTF-8 bytes and code points: one checker reads a sequence, and both the strict
 * and the lenient decoder call it. An encoder writes code points back, replacing those that no
 * UTF-8 sequence can hold.
 */
#include "Utf.h"

namespace parlavox::spelling {

namespace {

// Length of the well-formed sequence at `i`, or 0 when it is malformed, and its code point.
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t &cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte's high bits give the length, its payload bits start cp, and min is the least
    // code point that needs that length; e.g. C3 A9 gives len 2, cp 0x03, then (0x03 << 6) | 0x29
    // = 0xE9.
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, under the min of 0x80), values past U+10FFFF and
    // surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

bool decodeUtf8(std::string_view bytes, Text &out, std::size_t *badByteOffset)
{
    out.clear();
    // Each code point takes at least one byte, so this reserve is enough.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = sequenceAt(bytes, i, cp);
        if (len == 0) {
            if (badByteOffset)
                *badByteOffset = i;
            return false;
        }
        out.push_back(cp);
        i += len;
    }
    return true;
}

Text fromUtf8Lenient(std::string_view bytes)
{
    Text out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = sequenceAt(bytes, i, cp);
        out.push_back(len ? cp : U'\uFFFD');
        // A bad sequence costs one byte, not the length its lead byte claims: E2 82 41 gives
        // U+FFFD, U+FFFD, 'A'.
        i += len ? len : 1;
    }
    return out;
}

std::string toUtf8(TextView text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF have no UTF-8 form; e.g. U+20AC becomes E2 82 AC
        // below.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = U'\uFFFD';
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace parlavox::spelling
