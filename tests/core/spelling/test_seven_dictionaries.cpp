// The seven dictionaries the build makes: each under the name the program looks for, read in
// its own encoding, holding its language's everyday words with their inflected forms (and, in
// French and Italian, their elisions), and still flagging slips with the intended word among
// the suggestions.

#include "spelling/Orthex.h"
#include "SpellingFixture.h"

#include <algorithm>

using namespace parlavox::spelling;
using spelling_test::u;
using spelling_test::utf8;

namespace {

// A typing slip, and the word its suggestions must include.
struct Slip
{
    const char *typed, *intended;
};

struct Language
{
    // `file` is a name under the resources directory, and `encoding` the name the opened
    // dictionary must report.
    const char *file, *encoding;
    std::vector<const char *> right;
    // These words are flagged, and their suggestions are not checked.
    std::vector<const char *> wrong; // flagged, suggestions aside
    std::vector<Slip> slips;         // flagged, with the intended word among the suggestions
};

// Googletest finds this through argument-dependent lookup, so failure messages name a language by
// its file.
void PrintTo(const Language &language, std::ostream *out)
{
    *out << language.file;
}

class SevenDictionaries : public testing::TestWithParam<Language>
{
protected:
    void SetUp() override
    {
        // No user dictionary is used, so nothing is created beside the shared resource files and
        // no user words affect the results.
        m_engine.useNoUserDictionary();
        m_engine.Orthex_initialize(std::string(PARLAVOX_RESOURCES_DIR "/") + GetParam().file, Orthex::SecondPlace::Skip);
        // Raised so the intended word has room among the suggestions.
        m_engine.Orthex_maxSuggestions = 7;
        // A fatal assertion in SetUp skips the test body when the dictionary cannot be opened.
        ASSERT_TRUE(m_engine.isOpen()) << m_engine.openError();
    }
    Orthex m_engine;
};

} // namespace

TEST_P(SevenDictionaries, EverydayWordsPassAndSlipsAreFlaggedWithTheIntendedWordSuggested)
{
    const Language &language = GetParam();
    // The encoding the engine read from the file must match the one the build used.
    EXPECT_EQ(m_engine.gDictEncoding()->name(), language.encoding);
    for (const char *word : language.right)
        EXPECT_FALSE(m_engine.wordSpelledWrong(u(word))) << word;
    for (const char *word : language.wrong)
        EXPECT_TRUE(m_engine.wordSpelledWrong(u(word))) << word;
    // Each slip must be flagged, and its intended word must appear in the suggestion list.
    for (const Slip &slip : language.slips) {
        EXPECT_TRUE(m_engine.wordSpelledWrong(u(slip.typed))) << slip.typed;
        // getSuggestions() fills Orthex_wordSuggestions, which is read just below.
        m_engine.getSuggestions(u(slip.typed));
        std::vector<std::string> offered;
        for (const Text &s : m_engine.Orthex_wordSuggestions)
            offered.push_back(utf8(s));
        EXPECT_NE(std::find(offered.begin(), offered.end(), slip.intended), offered.end())
            << slip.typed << ": " << testing::PrintToString(offered);
    }
}

// Each entry is one built dictionary, its encoding, everyday words that must pass, words that must
// be flagged, and slips. Several entries use capitalised or all-capital forms to check that lookup
// ignores case.
INSTANTIATE_TEST_SUITE_P(
    Languages, SevenDictionaries,
    testing::Values(
        Language{"Orthex SCOWL-6 base dict",
                 "macintosh",
                 {"color", "Paris", "don't", "doesn't", "walked", "running", "children", "countries", "happier"},
                 {"colour"},
                 {{"recieve", "receive"}, {"becuase", "because"}, {"freind", "friend"}, {"untill", "until"}}},
        Language{"Orthex SCOWL-6 British dict",
                 "macintosh",
                 {"colour", "london", "realised", "organising", "favourite", "neighbours", "travelled"},
                 {},
                 {{"recieve", "receive"}, {"color", "colour"}, {"colr", "cola"}}},
        Language{"Orthex French dict",
                 "macintosh",
                 {"\u00E9l\u00E8ve", "\u00CATRE", "\u00E9taient", "mangeons", "finissions", "s\u0153ur", "c\u0153urs",
                  "j'ai", "l'\u00E9t\u00E9", "l\u2019\u00E9t\u00E9", "C'est", "qu'il", "d'abord", "jusqu'ici",
                  "lorsqu'elle", "aujourd'hui"},
                 {"eleve"},
                 {{"l'\u00E9x\u00E9", "l'\u00E9t\u00E9"},
                  {"bonjur", "bonjour"},
                  {"maisonn", "maison"},
                  {"mangeonss", "mangeons"},
                  {"eleve", "\u00E9l\u00E8ve"}}},
        Language{"Orthex German dict",
                 "macintosh",
                 {"Stra\u00DFe", "gr\u00F6\u00DFe", "gr\u00F6\u00DFer", "gegangen", "Kinder", "H\u00E4user",
                  "sch\u00F6nsten", "f\u00E4hrt"},
                 {},
                 {{"Strase", "Stra\u00DFe"}, {"Hauss", "Haus"}, {"gegangn", "gegangen"}}},
        Language{"Orthex Italian dict",
                 "macintosh",
                 {"citt\u00E0", "perch\u00E9", "mangiavamo", "bambini", "andiamo", "chiamarlo", "dimmelo", "dell'anno",
                  "l'amico", "un'altra", "quest'estate", "all'angolo", "c'\u00E8", "po'"},
                 {},
                 {{"perche", "perch\u00E9"}, {"bambinni", "bambini"}, {"dell'anmo", "dell'anno"}}},
        Language{"Orthex Spanish dict",
                 "macintosh",
                 {"ni\u00F1o", "\u00C1rbol", "juegan", "ni\u00F1os", "comi\u00F3", "est\u00E1", "D\u00F3nde", "fuimos",
                  "hace", "Quiero", "lee", "tiene", "a\u00F1os", "amigos", "padres", "somos", "voy"},
                 {},
                 {{"nino", "ni\u00F1o"}, {"arbol", "\u00E1rbol"}, {"tienne", "tiene"}, {"amigoss", "amigos"}}},
        Language{"Orthex Icelandic dict",
                 "ISO-8859-1",
                 {"\u00FEagga", "\u00E1b\u00FA\u00F0", "\u00DEAGGA", "b\u00F6rnin", "f\u00F3rum", "hestum",
                  "d\u00F3ttir", "skemmtilegt"},
                 {"thagga"},
                 {{"bornin", "b\u00F6rnin"}, {"dottir", "d\u00F3ttir"}}}),
    [](const testing::TestParamInfo<Language> &info) {
        std::string name;
        // Every file name here starts with "Orthex ". Skipping those 7 characters and keeping only
        // letters and digits gives valid test names, such as "SCOWL6basedict".
        for (const char *c = info.param.file + 7; *c; ++c) // after "Orthex "
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });
