// One libFuzzer target for the spelling engine's two ways in from outside:
//   first byte even: the rest is a dictionary container file, opened by the engine, and when it
//     opens, a fixed text and the input's own bytes are checked against it;
//   first byte 1 modulo 4: the rest is a text, checked against one of three small dictionaries
//     (Mac OS Roman, ISO-8859-1, UTF-8) with a user dictionary: stripNonWordChars, then
//     wordSpelledWrong for every word, then getSuggestions for the misspelled ones;
//   first byte 3 modulo 4: the rest is a user dictionary file, read by one of those engines,
//     which then checks a fixed text and adds a word to it.
// With PARLAVOX_FUZZ_SEEDS set to a folder, start-up also writes seed inputs there.

#include "DictionaryBuilder.h"
#include "DictionaryContainer.h"
#include "DictionaryLayout.h"
#include "Orthex.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace parlavox::spelling;

namespace {

std::string g_folder;
std::unique_ptr<Orthex> g_engines[3];

const char *const kWords[] = {"the", "quick", "brown", "fox", "don't", "e-mail", "London", "caf\u00E9",
                              "\u00E9l\u00E8ve", "Stra\u00DFe", "\u00FEagga", "a", "tea", "ten", "colour",
                              "internationally", "internationalism", "x"};

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void checkText(Orthex &engine, const Text &text)
{
    const Text cleaned = engine.stripNonWordChars(text);
    if (cleaned.size() != text.size())
        std::abort(); // offsets must never move
    int suggestions = 0;
    for (std::size_t start = 0; start <= cleaned.size();) {
        std::size_t end = cleaned.find(U' ', start);
        if (end == Text::npos)
            end = cleaned.size();
        const TextView word = TextView(cleaned).substr(start, end - start);
        if (engine.wordSpelledWrong(word) && suggestions++ < 8) {
            engine.getSuggestions(word);
            if (engine.Orthex_wordSuggestions.size() > static_cast<std::size_t>(engine.Orthex_maxSuggestions))
                std::abort();
        }
        start = end + 1;
    }
}

// A container in small pages, for a seed the fuzzer can afford to mutate.
std::string smallContainer(const std::string &path, const char *encoding)
{
    DictionaryContainer container = DictionaryContainer::create(path, 512);
    container.addMember(encodingMemberName(encoding), "");
    for (int tag = kFirstReadTag; tag <= kLastTag; ++tag)
        for (int range = 0; range < kRangeCount; ++range)
            for (ListEnd end : {ListEnd::Start, ListEnd::End})
                container.addMember(listName(tag, range, end),
                                    tag == 3 && range == 2 && end == ListEnd::Start ? "the\ntea\r\nten\rtax" : "");
    container.commit();
    return readFile(path);
}

// A container whose members are computed on read, as big as a crafted file could ask for.
std::string generatedColumnContainer(const std::string &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA page_size = 512; PRAGMA application_id = 1347180100;"
                 "CREATE TABLE members(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL,"
                 " content BLOB GENERATED ALWAYS AS (zeroblob(400000000)) VIRTUAL);"
                 "INSERT INTO members(name) VALUES ('encoding=macintosh');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readFile(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char folder[] = "/tmp/parlavox-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    g_folder = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    std::string list;
    for (const char *w : kWords)
        list += std::string(w) + "\n";
    writeFile(g_folder + "/words", list);
    const char *encodings[] = {"macintosh", "ISO-8859-1", "UTF-8"};
    for (int i = 0; i < 3; ++i) {
        const std::string dict = g_folder + "/dict" + std::to_string(i);
        buildDictionary(encodings[i], {g_folder + "/words"}, dict);
        g_engines[i] = std::make_unique<Orthex>();
        g_engines[i]->useUserDictionary(g_folder + "/user" + std::to_string(i));
        writeFile(g_folder + "/user" + std::to_string(i), "Thsi\nCOLOUR\r\n\xE9t\xE9\n");
        g_engines[i]->Orthex_initialize(dict, Orthex::SecondPlace::Skip);
        g_engines[i]->Orthex_maxSuggestions = 7;
        if (!g_engines[i]->isOpen())
            std::abort();
    }
    if (const char *seeds = std::getenv("PARLAVOX_FUZZ_SEEDS")) {
        const std::string out = seeds;
        writeFile(out + "/container-macintosh", std::string(1, '\0') + smallContainer(g_folder + "/s0", "macintosh"));
        writeFile(out + "/container-utf8", std::string(1, '\2') + smallContainer(g_folder + "/s1", "UTF-8"));
        writeFile(out + "/text-macintosh", std::string("\1\0", 2) + "The quick (brown) fox. Teh cta don't 3rd a1 0dd x \xC3\xA9l\xC3\xA8ve");
        writeFile(out + "/text-latin1", "\1\1\xC2\xBFQu\xC3\xA9?\xE2\x80\xA6 \xC3\xBE" "agga thsi\r\n");
        writeFile(out + "/text-utf8", "\1\2internationalisation colur \xF0\x9F\x98\x80 tset--x");
        writeFile(out + "/container-generated-column", std::string(1, '\4') + generatedColumnContainer(g_folder + "/s2"));
        writeFile(out + "/user-dictionary", "\3\0Thsi\nCOLOUR\r\n\xE9t\xE9\rtset");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        const std::string path = g_folder + "/input";
        writeFile(path, std::string(rest));
        Orthex engine;
        engine.useNoUserDictionary();
        engine.Orthex_initialize(path, Orthex::SecondPlace::Skip);
        engine.Orthex_maxSuggestions = 7;
        if (engine.isOpen()) {
            checkText(engine, fromUtf8Lenient("The quick (brown) fox. Teh tha tae ten x"));
            checkText(engine, fromUtf8Lenient(rest.substr(0, 256)));
        } else if (engine.openError().empty()) {
            std::abort(); // a failure must say why
        }
        return 0;
    }
    const int which = data[1] % 3;
    Orthex &engine = *g_engines[which];
    if ((data[0] & 3) == 3) {
        const std::string user = g_folder + "/user" + std::to_string(which);
        writeFile(user, std::string(rest.substr(1)));
        checkText(engine, fromUtf8Lenient("Thsi colour tset \xC3\xA9t\xC3\xA9 x"));
        engine.appendToUserDictionary(fromUtf8Lenient("qwzxv"));
        if (engine.wordSpelledWrong(fromUtf8Lenient("qwzxv")) && engine.userDictError().empty())
            std::abort(); // an added word is found, or the reason it cannot be is given
        writeFile(user, "Thsi\nCOLOUR\r\n\xE9t\xE9\n");
        return 0;
    }
    checkText(engine, fromUtf8Lenient(rest.substr(1)));
    return 0;
}
