#include "spelling/Orthex.h"
#include "SpellingFixture.h"

#include <algorithm>

using namespace parlavox::spelling;
using spelling_test::Folder;
using spelling_test::u;
using spelling_test::utf8;

namespace {

struct Suggester
{
    Folder folder;
    Orthex engine;
    Suggester(const std::vector<std::string> &words, const std::string &userWords = {})
    {
        folder.write("Orthex user dict", userWords);
        engine.Orthex_initialize(folder.dictionary("dict", "macintosh", words));
        EXPECT_TRUE(engine.isOpen()) << engine.openError();
        engine.Orthex_maxSuggestions = 7;
    }
    std::vector<std::string> suggest(const std::string &word)
    {
        engine.getSuggestions(u(word));
        std::vector<std::string> out;
        for (const Text &s : engine.Orthex_wordSuggestions)
            out.push_back(utf8(s));
        return out;
    }
};

using Words = std::vector<std::string>;

const Words kShort = {"tea", "the", "ten", "ash", "eh", "to", "tech", "yeah", "tax", "cat"};

} // namespace

TEST(EditDistance, CountsInsertionsDeletionsAndSubstitutions)
{
    const struct
    {
        const char *a, *b;
        int distance;
    } cases[] = {
        {"kitten", "sitting", 3}, {"", "abc", 3}, {"abc", "", 3}, {"", "", 0}, {"ab", "ba", 2},
        {"A", "a", 1}, {"flaw", "lawn", 2}, {"same", "same", 0}, {"\u00E9t\u00E9", "ete", 2},
        {"\U0001F600x", "x", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Orthex::EditDistance(u(c.a), u(c.b)), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(Orthex::EditDistance(u(c.b), u(c.a)), c.distance) << c.b << " / " << c.a;
    }
}

TEST(Suggestions, RankByDistanceWithTiesInTheOrderFound)
{
    Suggester s(kShort);
    // Found in this order: the same length (start list, then end list), one shorter, one longer:
    // tea ten the tax | ash | to | eh | tech (start) tech yeah (end).
    const struct
    {
        const char *word;
        Words expected;
    } cases[] = {
        {"teh", {"tea", "ten", "eh", "tech", "the", "tax", "ash"}},
        // Candidates take the capital of the word, and are scored against it as written.
        {"Teh", {"Tea", "Ten", "Tech", "The", "Tax", "Ash", "To"}},
        // Same first letter or same last letter.
        {"cta", {"cat", "tea"}},
        {"zzz", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.suggest(c.word), c.expected) << c.word;
}

TEST(Suggestions, AtMostMaxAfterDuplicatesLeaveTheBestTwiceMax)
{
    Suggester s(kShort);
    s.engine.Orthex_maxSuggestions = 3;
    // The best six are tea ten eh tech tech the: one tech goes, then the list is cut to three.
    EXPECT_EQ(s.suggest("teh"), (Words{"tea", "ten", "eh"}));
    s.engine.Orthex_maxSuggestions = 0;
    EXPECT_EQ(s.suggest("teh").size(), 5u);
    EXPECT_EQ(s.engine.Orthex_maxSuggestions, 5);
}

TEST(Suggestions, TheUserDictionaryComesFirstAndAWordIsListedOnce)
{
    Suggester s({"color", "colour", "collar"}, "colour\n");
    EXPECT_EQ(s.suggest("colur"), (Words{"colour", "color", "collar"}));
    // A word added during the run is a candidate at once.
    ASSERT_TRUE(s.engine.appendToUserDictionary(u("colyr")));
    EXPECT_EQ(s.suggest("colur"), (Words{"colour", "colyr", "color", "collar"}));
}

TEST(Suggestions, LengthTagsSearchedFollowTheWordsLength)
{
    Suggester s({"a", "ab", "internationally", "internationals", "international", "nationalisation",
                 "normalisation"});
    // A word of two characters searches lengths 2 and 3 only, never the one-letter list.
    EXPECT_EQ(s.suggest("ax"), (Words{"ab"}));
    // One character: lengths 1 and 2. The one-letter lists are optional; where they are
    // missing (the second dictionary) there is simply nothing in them.
    EXPECT_EQ(s.suggest("a"), (Words{"a", "ab"}));
    Suggester noOneLetterWords({"ab"});
    EXPECT_EQ(noOneLetterWords.suggest("b"), (Words{"ab"}));
    // Twenty characters: lists "15plus" and 14 only, with seven-letter prefix and suffix.
    const Words long_ = s.suggest("internationalisation");
    for (const char *in : {"internationally", "internationals", "nationalisation"})
        EXPECT_NE(std::find(long_.begin(), long_.end(), in), long_.end()) << in;
    for (const char *out : {"international", "normalisation"})
        EXPECT_EQ(std::find(long_.begin(), long_.end(), out), long_.end()) << out;
}
