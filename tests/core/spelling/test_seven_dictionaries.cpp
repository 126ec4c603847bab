// The seven dictionaries the build makes: each under the name the program looks for, read in
// its own encoding, holding its language's words, accents and all.

#include "spelling/Orthex.h"
#include "SpellingFixture.h"

using namespace parlavox::spelling;
using spelling_test::u;

TEST(SevenDictionaries, EachKnowsItsLanguage)
{
    const struct
    {
        const char *file, *encoding;
        std::vector<const char *> right, wrong;
    } cases[] = {
        {"Orthex SCOWL-6 base dict", "macintosh", {"color", "Paris", "don't"}, {"colour", "teh"}},
        {"Orthex SCOWL-6 British dict", "macintosh", {"colour", "london"}, {"teh"}},
        {"Orthex French dict", "macintosh", {"\u00E9l\u00E8ve", "\u00CATRE"}, {"eleve"}},
        {"Orthex German dict", "macintosh", {"Stra\u00DFe", "gr\u00F6\u00DFe"}, {"Strase"}},
        {"Orthex Italian dict", "macintosh", {"citt\u00E0", "perch\u00E9"}, {"perche"}},
        {"Orthex Spanish dict", "macintosh", {"ni\u00F1o", "\u00C1rbol"}, {"nino"}},
        {"Orthex Icelandic dict", "ISO-8859-1", {"\u00FEagga", "\u00E1bur\u00F0", "\u00DEAGGA"}, {"thagga"}},
    };
    for (const auto &c : cases) {
        Orthex engine;
        engine.useNoUserDictionary();
        engine.Orthex_initialize(std::string(PARLAVOX_RESOURCES_DIR "/") + c.file, Orthex::SecondPlace::Skip);
        ASSERT_TRUE(engine.isOpen()) << engine.openError();
        EXPECT_EQ(engine.gDictEncoding()->name(), c.encoding) << c.file;
        for (const char *word : c.right)
            EXPECT_FALSE(engine.wordSpelledWrong(u(word))) << c.file << ": " << word;
        for (const char *word : c.wrong)
            EXPECT_TRUE(engine.wordSpelledWrong(u(word))) << c.file << ": " << word;
    }
}
