// French and Italian elision: "l'été" is right when "été" is, with a straight or a typographic
// apostrophe, and its suggestions keep "l'". The rule follows the dictionary's language (its
// file name); other languages look such words up whole.

#include "spelling/Orthex.h"
#include "SpellingFixture.h"

using namespace parlavox::spelling;
using spelling_test::Folder;
using spelling_test::u;
using spelling_test::utf8;

namespace {

const std::vector<std::string> kFrench = {"\u00E9t\u00E9", "\u00E9lu", "il", "ici", "abord", "est", "ai",
                                          "aujourd'hui", "amie", "un"};
// "è" is listed so that "c'è" and "com'è" can pass as elided forms.
const std::vector<std::string> kItalian = {"anno", "altra", "amico", "ora", "\u00E8", "altro", "io"};

// folder is declared before engine, so members are destroyed in reverse order: the engine goes
// first, and the dictionary files it opened outlive it.
struct Opened
{
    Folder folder;
    Orthex engine;
    Opened(const std::string &file, const std::vector<std::string> &words)
    {
        // With no user dictionary, only the words in the built file count as right.
        engine.useNoUserDictionary();
        // Each Opened builds its own dictionary, with the "macintosh" encoding, in its own
        // temporary folder. The file name given here is the one the tests below expect the elision
        // rule to follow.
        engine.Orthex_initialize(folder.dictionary(file, "macintosh", words));
        engine.Orthex_maxSuggestions = 7;
        EXPECT_TRUE(engine.isOpen()) << engine.openError();
    }
    // Converts the UTF-8 test word with the lenient decoder before asking the engine.
    bool wrong(const std::string &word) { return engine.wordSpelledWrong(u(word)); }
    std::vector<std::string> suggestions(const std::string &word)
    {
        engine.getSuggestions(u(word));
        std::vector<std::string> out;
        for (const Text &s : engine.Orthex_wordSuggestions)
            out.push_back(utf8(s));
        return out;
    }
};

} // namespace

TEST(Elision, FrenchElidedWordsPassWhenTheRestIsAWord)
{
    Opened french("Orthex French dict", kFrench);
    EXPECT_EQ(french.engine.elisionRule(), ElisionRule::French);
    for (const char *right : {"l'\u00E9t\u00E9", "L'\u00E9t\u00E9", "l\u2019\u00E9t\u00E9", "qu'il", "Qu\u2019il",
                              "jusqu'ici", "d'abord", "c'est", "C'est", "j'ai", "lorsqu'il", "puisqu'il",
                              "aujourd'hui", "s'il", "n'est"})
        EXPECT_FALSE(french.wrong(right)) << right;
    // Refused forms: a stem that isn't a word, a prefix that isn't elided, the Italian "dell'", a
    // doubled apostrophe, nothing after the apostrophe, an apostrophe after the stem, and a
    // backtick used as an apostrophe.
    for (const char *wrong : {"l'\u00E9x\u00E9", "x'\u00E9t\u00E9", "dell'abord", "l''\u00E9t\u00E9",
                              "l'", "qu'", "\u00E9t\u00E9'il", "l`\u00E9t\u00E9"})
        EXPECT_TRUE(french.wrong(wrong)) << wrong;
}

TEST(Elision, ItalianElidedWordsPassWhenTheRestIsAWord)
{
    Opened italian("Orthex Italian dict", kItalian);
    EXPECT_EQ(italian.engine.elisionRule(), ElisionRule::Italian);
    for (const char *right : {"dell'anno", "Dell\u2019anno", "un'altra", "l'amico", "all'ora", "quest'anno",
                              "nell'anno", "sull'altra", "c'\u00E8", "tutt'altro", "anch'io", "com'\u00E8"})
        EXPECT_FALSE(italian.wrong(right)) << right;
    // "j'" and "qu'" are French prefixes and must fail under the Italian rule, just as "dello'"
    // does.
    for (const char *wrong : {"dell'anmo", "j'anno", "qu'altra", "dello'anno"})
        EXPECT_TRUE(italian.wrong(wrong)) << wrong;
}

TEST(Elision, OnlyFrenchAndItalianElide)
{
    // The same words under the names of other languages: an elided word is looked up whole.
    for (const char *file : {"Orthex German dict", "Orthex SCOWL-6 base dict", "dict"}) {
        Opened other(file, kFrench);
        // None of these names selects a rule, including the plain name "dict". So "l'été" is
        // looked up whole and is wrong, while "aujourd'hui" passes because it is in the list.
        EXPECT_EQ(other.engine.elisionRule(), ElisionRule::None) << file;
        EXPECT_TRUE(other.wrong("l'\u00E9t\u00E9")) << file;
        EXPECT_FALSE(other.wrong("aujourd'hui")) << file;
    }
}

// For a misspelt elided word, every suggestion must begin with the prefix exactly as typed,
// including a capital and a typographic apostrophe, and the expected word must come first. For
// example, "J'ai2" gives "J'ai".
TEST(Elision, SuggestionsKeepTheElidedWordAsTyped)
{
    Opened french("Orthex French dict", kFrench);
    const struct
    {
        const char *word, *prefix, *first;
    } cases[] = {
        {"l'\u00E9x\u00E9", "l'", "l'\u00E9t\u00E9"},
        {"L\u2019\u00E9x\u00E9", "L\u2019", "L\u2019\u00E9t\u00E9"},
        {"qu'ill", "qu'", "qu'il"},
        {"J'ai2", "J'", "J'ai"},
    };
    for (const auto &c : cases) {
        // Each word is first checked to be wrong, so the suggestions that follow are for a real
        // misspelling.
        ASSERT_TRUE(french.wrong(c.word)) << c.word;
        const auto suggestions = french.suggestions(c.word);
        ASSERT_FALSE(suggestions.empty()) << c.word;
        EXPECT_EQ(suggestions.front(), c.first) << c.word;
        for (const std::string &s : suggestions)
            EXPECT_TRUE(s.starts_with(c.prefix)) << c.word << " -> " << s;
    }
    Opened italian("Orthex Italian dict", kItalian);
    // The same holds under the Italian rule: "dell'anmo" must be corrected first to "dell'anno".
    const auto suggestions = italian.suggestions("dell'anmo");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "dell'anno");
}
