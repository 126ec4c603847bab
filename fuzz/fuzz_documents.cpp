// One libFuzzer target for the document and settings readers:
//   first byte even: the rest is a text file's content. Decoding and encoding it again must give
//     back every byte, and an edited text must encode in the same encoding or name a character
//     it cannot hold;
//   first byte odd: the rest is a settings file's first bytes, split into lines and read as
//     settings, as a whole file and as the beginning of a longer one.
// With PARLAVOX_FUZZ_SEEDS set to a folder, start-up also writes seed inputs there.

#include "document/TextFile.h"
#include "prefs/PrefsFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *seeds = std::getenv("PARLAVOX_FUZZ_SEEDS")) {
        const std::string out = seeds;
        writeFile(out + "/text-utf8-stray-byte", std::string("\0caf\xC3\xA9 \xE2\x80\x94 ok\n\xFF\n", 14));
        writeFile(out + "/text-utf16le", std::string("\0\xFF\xFEh\0i\0\r\0\n\0\x3D\xD8\x00\xDE", 15));
        writeFile(out + "/text-mixed-ends", std::string("\0a\r\nb\nc\rd\xE2\x80\xA9" "e", 14));
        writeFile(out + "/prefs", "\x01" "25\r\n150\nAlex\rFalse\n&hE6E6E6\n&h000000\n&hFFFFFF\nUS\nHighlight Text\n");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        TextFormat format;
        const QString text = decodeText(rest, &format);
        if (text.contains(u'\r') || text.contains(QChar::ParagraphSeparator))
            std::abort(); // the text area gets line feeds only
        if (encodeText(text, format) != rest)
            std::abort(); // a byte was lost or changed
        const QString edited = text + QStringLiteral("\n\u00E9\u20AC\U0001F600");
        const auto bytes = encodeText(edited, format);
        if (bytes.has_value() == firstUnencodable(edited, format.encoding).has_value())
            std::abort(); // a refusal must name the character, and only a refusal
        return 0;
    }
    for (const bool wholeFile : {true, false}) {
        const auto lines = parlavox::prefs::splitPrefsLines(rest, wholeFile);
        parlavox::prefs::prefsFromLines(lines);
    }
    return 0;
}
