/*
 * Wraps one ICU converter as the dictionary's encoding: it decides which characters the encoding
 * can hold, replaces the rest with U+001A, turns bytes into text and back, and gives each
 * character a numeric code. A Unicode form holds every scalar value; for other encodings a
 * character counts as held only when it survives a round trip, with results cached per BMP
 * character and codes cached per character. These caches and the converter's state change inside
 * const calls, and each conversion first resets the converter.
 */
#include "TextEncoding.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace parlavox::spelling {

namespace {

constexpr char32_t kSubstitute = 0x1A;

// Encodings that cover all of Unicode: for these canHold accepts any scalar value without asking
// the converter.
bool isUnicodeType(UConverterType type)
{
    switch (type) {
    case UCNV_UTF8:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian:
    case UCNV_UTF7:
    case UCNV_SCSU:
    case UCNV_BOCU1:
    case UCNV_UTF16:
    case UCNV_UTF32:
    case UCNV_CESU8:
    case UCNV_IMAP_MAILBOX:
        return true;
    default:
        return false;
    }
}

// A supplementary character becomes a surrogate pair (U+1F600 gives D83D DE00); a value above
// U+10FFFF becomes U+FFFD.
std::u16string toUtf16(TextView text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(c > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(c));
        }
    }
    return out;
}

// A high surrogate followed by a low one joins into one character; a surrogate without its partner
// becomes U+FFFD.
Text fromUtf16(const char16_t *s, std::size_t n)
{
    Text out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace

void TextEncoding::ConverterDeleter::operator()(UConverter *c) const
{
    ucnv_close(c);
}

TextEncoding::TextEncoding(UConverter *converter, std::string name)
    : m_converter(converter), m_name(std::move(name))
{
    UErrorCode status = U_ZERO_ERROR;
    // Characters without a code are reported, never replaced silently, so that callers can tell.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // With fallbacks off, one-way mappings are not used, so a conversion stops instead of
    // approximating.
    ucnv_setFallback(converter, false);
    m_unicode = isUnicodeType(ucnv_getType(converter));
    if (!m_unicode) {
        // ASCII-compatible when every ASCII character encodes to its own single byte.
        m_asciiCompatible = true;
        for (char32_t c = 0; c < 0x80 && m_asciiCompatible; ++c) {
            const auto bytes = encodeOne(c);
            m_asciiCompatible = bytes && bytes->size() == 1 && static_cast<unsigned char>((*bytes)[0]) == c;
        }
    } else {
        // Of the Unicode forms, only UTF-8 and CESU-8 write each ASCII character as its own byte.
        m_asciiCompatible = ucnv_getType(converter) == UCNV_UTF8 || ucnv_getType(converter) == UCNV_CESU8;
    }
}

TextEncoding::TextEncoding(TextEncoding &&) noexcept = default;
TextEncoding &TextEncoding::operator=(TextEncoding &&) noexcept = default;
TextEncoding::~TextEncoding() = default;

std::optional<TextEncoding> TextEncoding::byInternetName(std::string_view name)
{
    // Copied so that ICU gets a NUL-terminated name; a name holding a NUL would be cut short
    // there, so it is refused.
    const std::string asked(name);
    if (asked.empty() || asked.find('\0') != std::string::npos)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Only names that the IANA registry gives (or their MIME forms) count as internet names.
    const char *canonical = ucnv_getCanonicalName(asked.c_str(), "IANA", &status);
    if (U_FAILURE(status) || !canonical || !*canonical) {
        status = U_ZERO_ERROR;
        // A name the IANA list does not give is tried once more as a MIME name.
        canonical = ucnv_getCanonicalName(asked.c_str(), "MIME", &status);
    }
    if (U_FAILURE(status) || !canonical || !*canonical)
        return std::nullopt;
    status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(canonical, &status);
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    // The name is kept as asked, not in its canonical form.
    return TextEncoding(converter, asked);
}

TextEncoding TextEncoding::macRoman()
{
    auto encoding = byInternetName("macintosh");
    if (!encoding)
        std::abort(); // ICU's data always holds Mac OS Roman; without it nothing here can work
    return std::move(*encoding);
}

Text TextEncoding::decode(std::string_view bytes) const
{
    if (bytes.empty())
        return {};
    UConverter *cnv = m_converter.get();
    ucnv_resetToUnicode(cnv);
    // One UTF-16 unit per byte, plus one, suffices for most single-byte encodings; otherwise ICU
    // reports the needed length and the conversion is redone from a reset state.
    std::u16string buffer(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(cnv, buffer.data(), static_cast<int32_t>(buffer.size()), bytes.data(),
                                   static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        buffer.assign(static_cast<std::size_t>(length) + 1, u'\0');
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(cnv);
        length = ucnv_toUChars(cnv, buffer.data(), static_cast<int32_t>(buffer.size()), bytes.data(),
                               static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status))
        return {}; // only on a broken converter: nothing sensible to return
    return fromUtf16(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<std::string> TextEncoding::encode(TextView text) const
{
    if (text.empty())
        return std::string();
    const std::u16string units = toUtf16(text);
    UConverter *cnv = m_converter.get();
    ucnv_resetFromUnicode(cnv);
    // Room for the longest byte sequence per unit, plus slack; a character the encoding lacks
    // stops the conversion and yields nullopt, which canHold and code rely on.
    std::string out(units.size() * static_cast<std::size_t>(ucnv_getMaxCharSize(cnv)) + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()), units.data(),
                                           static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<std::string> TextEncoding::encodeOne(char32_t c) const
{
    const char32_t one[1] = {c};
    return encode(TextView(one, 1));
}

bool TextEncoding::canHold(char32_t c) const
{
    if (m_unicode)
        return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (c < 0x80 && m_asciiCompatible)
        return true;
    if (c >= 0x10000)
        return encodeOne(c).has_value();
    // The BMP table is allocated on first need, holding 0 for unknown, 1 for held and 2 for not
    // held; supplementary characters are tested on every call.
    if (m_holds.empty())
        m_holds.assign(0x10000, 0);
    std::uint8_t &known = m_holds[c];
    if (known == 0) {
        // Held only when the character comes back unchanged: a lossy mapping does not count.
        const auto bytes = encodeOne(c);
        known = bytes && decode(*bytes) == Text(1, c) ? 1 : 2;
    }
    return known == 1;
}

char32_t TextEncoding::heldOther(char32_t c) const
{
    return canHold(c) ? c : kSubstitute;
}

void TextEncoding::holdInPlace(Text &text) const
{
    // For Unicode forms only surrogates and values past U+10FFFF are replaced; otherwise ASCII is
    // left alone when the encoding is ASCII-compatible.
    if (m_unicode) {
        for (char32_t &c : text)
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                c = kSubstitute;
        return;
    }
    for (char32_t &c : text)
        if (c >= 0x80 || !m_asciiCompatible)
            c = held(c);
}

std::uint32_t TextEncoding::code(char32_t c) const
{
    // The code is the character's bytes read big-endian, so bytes 0x82 0xA0 give 0x82A0; Unicode
    // forms and ASCII-compatible ASCII give the code point itself.
    if (m_unicode || (c < 0x80 && m_asciiCompatible))
        return c;
    if (const auto known = m_codes.find(c); known != m_codes.end())
        return known->second;
    const auto bytes = encodeOne(held(c));
    std::uint32_t value = 0;
    // A character that cannot be encoded even after substitution codes as 0x1A.
    if (!bytes || bytes->empty()) {
        value = kSubstitute;
    } else {
        for (const char b : *bytes)
            value = (value << 8) | static_cast<unsigned char>(b);
    }
    m_codes.emplace(c, value);
    return value;
}

char32_t lowerOther(char32_t c)
{
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t upperChar(char32_t c)
{
    // ASCII uppercases by subtracting 32 ('a', 0x61, gives 'A', 0x41); other characters use ICU's
    // simple case mapping.
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

bool isUppercaseLetter(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z';
    return u_isupper(static_cast<UChar32>(c));
}

void lowerInPlace(Text &text)
{
    for (char32_t &c : text)
        c = lowerChar(c);
}

Text lowered(TextView text)
{
    Text out(text);
    lowerInPlace(out);
    return out;
}

} // namespace parlavox::spelling
