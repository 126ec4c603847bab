/*
 * Tests the Orthex engine against small dictionaries built on the fly in a temporary Folder. The
 * tests cover separator stripping, case-blind lookup, letter ranges per encoding, the encoding
 * member, refusal of partial containers, reopening, the user dictionary, the backward misspelling
 * walk, the uppercase test and character-to-UTF-16 offsets. Most tests go through Opened, which
 * builds one dictionary from a word list and initializes one engine on it. Others use handMade to
 * control exactly which container members exist and in what order. Orthex_initialize comes before
 * every lookup, and useUserDictionary, where used, is called before Orthex_initialize.
 */
#include "spelling/DictionaryContainer.h"
#include "spelling/DictionaryLayout.h"
#include "spelling/Orthex.h"
#include "spelling/QtText.h"
#include "SpellingFixture.h"

#include <filesystem>
#include <map>

using namespace parlavox::spelling;
using spelling_test::Folder;
using spelling_test::runTool;
using spelling_test::u;
using spelling_test::utf8;

namespace {

// Default word list for Opened. It mixes capitalised names, an apostrophe word and hyphenated
// words, so lookups can be checked across case and inner punctuation.
const std::vector<std::string> kEnglish = {"The", "quick", "brown", "fox", "don't", "e-mail", "well-known",
                                           "London", "Paris", "is", "a", "test", "this", "tea", "ten", "cat"};

// A container made member by member: `first` in this order, then all 84 lists (empty unless
// given in `lists` as raw bytes).
std::string handMade(const Folder &folder, const std::string &name,
                     const std::vector<std::pair<std::string, std::string>> &first,
                     const std::map<std::string, std::string> &lists = {})
{
    // Members are stored in the order they are added, which is what lets a test place an encoding
    // member fourth or ninth.
    DictionaryContainer container = DictionaryContainer::create(folder.path(name));
    for (const auto &[member, content] : first)
        container.addMember(member, content);
    // Every list name is added even when it has no content, because the engine refuses a container
    // that lacks any list.
    for (int tag = kFirstReadTag; tag <= kLastTag; ++tag)
        for (int range = 0; range < kRangeCount; ++range)
            for (ListEnd end : {ListEnd::Start, ListEnd::End}) {
                const std::string member = listName(tag, range, end);
                const auto given = lists.find(member);
                // A list not named in `lists` is added as an empty member rather than left out.
                container.addMember(member, given == lists.end() ? std::string() : given->second);
            }
    // The container is committed before its path is returned, so the engine always opens a
    // complete file.
    container.commit();
    return folder.path(name);
}

// The folder is declared before the engine, so the engine is destroyed first while its dictionary
// and user dictionary files still exist.
struct Opened
{
    Folder folder;
    Orthex engine;
    explicit Opened(const std::string &encoding = "macintosh", const std::vector<std::string> &words = kEnglish)
    {
        // Builds a dictionary named "dict" in the folder, then opens it. The user dictionary is
        // therefore created beside it, which is the file userDict() reads.
        engine.Orthex_initialize(folder.dictionary("dict", encoding, words));
        EXPECT_TRUE(engine.isOpen()) << engine.openError();
    }
    // Converts the word to the engine's text type first, so tests can write plain UTF-8 literals.
    bool wrong(const std::string &word) { return engine.wordSpelledWrong(u(word)); }
    std::string userDict() const { return folder.read("Orthex user dict"); }
};

} // namespace

// Each separator becomes exactly one blank, so character offsets into the cleaned text still match
// the original. For example, "(brown)" becomes " brown " with the same length.
TEST(Orthex, SeparatorsBecomeBlanksOneForOneInEveryEncoding)
{
    const struct
    {
        // `cleaned` is the expected result in UTF-8, and has the same character count as `text`.
        const char *encoding, *text, *cleaned;
    } cases[] = {
        {"macintosh", "The quick (brown) fox.", "The quick  brown  fox "},
        {"macintosh", "!\"(),./:;<>?[\\]{|}~", "                   "},
        {"macintosh", "\u00BFQu\u00E9?\u00A1S\u00ED!", " Qu\u00E9  S\u00ED "},
        {"macintosh", "a\u2026b\u00B7c\u201Ad\u201Ee\u201Cf\u201Dg", "a b c d e f g"},
        {"macintosh", "don't e-mail #$%&*+=@^_` \u2018q\u2019", "don't e-mail #$%&*+=@^_` \u2018q\u2019"},
        {"macintosh", "line one\r\nline two\n", "line one  line two "},
        {"macintosh", "hello\tworld", "hello\tworld"},
        // Characters the encoding cannot hold keep their place as U+001A.
        {"macintosh", "\u0141\u00F3d\u017A \U0001F600!", "\x1A\u00F3d\x1A \x1A "},
        // In Latin-1 and UTF-8 these are letters, not the separators Mac OS Roman has at their codes.
        {"ISO-8859-1", "\u00C0\u00C1\u00C9\u00E1\u00E2\u00E3 \u00BFx? a\u2026b", "\u00C0\u00C1\u00C9\u00E1\u00E2\u00E3  x  a b"},
        {"UTF-8", "\u00C0\u00C1\u00C9\u00E1\u00E2\u00E3 \u201Cx\u201D \U0001F600", "\u00C0\u00C1\u00C9\u00E1\u00E2\u00E3  x  \U0001F600"},
    };
    for (const auto &c : cases) {
        // A fresh engine is opened for each case, because which characters count as separators
        // depends on the dictionary's encoding.
        Opened opened(c.encoding);
        EXPECT_EQ(utf8(opened.engine.stripNonWordChars(u(c.text))), c.cleaned) << c.encoding << ": " << c.text;
    }
}

// Lookups ignore letter case, so "LONDON" and "london" both match the stored "London".
TEST(Orthex, WordsAreCheckedAgainstTheirStartListWhateverTheirCase)
{
    Opened opened;
    const struct
    {
        const char *word;
        // True means the word is expected to be flagged.
        bool wrong;
    } cases[] = {
        {"quick", false}, {"QUICK", false}, {"london", false}, {"LONDON", false}, {"paris", false},
        {"don't", false}, {"e-mail", false}, {"well-known", false},
        {"qiuck", true}, {"Teh", true}, {"londo", true}, {"quick'", true},
        // Numbers and what looks like them pass; "a1" begins with no number and is looked up.
        {"3rd", false}, {"1990s", false}, {"-5", false}, {"2nd", false}, {"10th", false}, {".5x", false},
        {"0dd", false}, {"word--word", false}, {"a1", true}, {"+e5", true}, {"1e-999", true},
        // Too short to check.
        {"x", false}, {"", false},
    };
    // The number cases fix the rule exactly. "-5" and ".5x" pass, while "1e-999" is flagged
    // although it starts with a digit.
    for (const auto &c : cases)
        EXPECT_EQ(opened.wrong(c.word), c.wrong) << c.word;
}

TEST(Orthex, BuilderAndReaderAgreeOnTheLetterRangeOfAccentedWords)
{
    // The range comes from the character's code in the dictionary's encoding (the code point in
    // UTF-8): é is 142 in Mac OS Roman, 233 in Latin-1 and UTF-8; all land in "p_z".
    const std::vector<std::string> words = {"\u00E9lan", "\u00C9b\u00E8ne", "\u00C4rger", "cr\u00E8me"};
    // The same four words are built and read in each encoding, so builder and reader must derive
    // the same range from each encoding's own code.
    for (const char *encoding : {"macintosh", "ISO-8859-1", "UTF-8"}) {
        Opened opened(encoding, words);
        // Stored forms are looked up in other cases ("ÉLAN", "ébène", "CRÈME"). This shows that
        // the range is chosen the same way whatever the case.
        for (const char *found : {"\u00E9lan", "\u00C9LAN", "\u00E9b\u00E8ne", "\u00E4rger", "CR\u00C8ME"})
            EXPECT_FALSE(opened.wrong(found)) << encoding << ": " << found;
        // Accents are not folded: "elan" falls in a different range and is not found.
        EXPECT_TRUE(opened.wrong("elan")) << encoding;
        // Only "élan" has four letters, so it alone appears in this four-letter list for é's
        // range, whichever encoding the file uses.
        const auto listed = runTool({"cat", spelling_test::q(opened.folder.path("dict")), "letters_4_p_z_start"});
        // The tool prints list contents as UTF-8 whatever the file's encoding.
        EXPECT_EQ(listed.out, "\u00E9lan\n") << encoding;
    }
}

// Each case stores "café" in one byte encoding and names, or omits, an encoding. The word is found
// only if the engine picked the encoding the bytes were written in.
TEST(Orthex, OnlyTheFirstEncodingMemberCounts)
{
    Folder folder;
    // "café" as Mac OS Roman bytes (é = 0x8E) and as Latin-1 bytes (é = 0xE9).
    const std::map<std::string, std::string> macRoman = {{"letters_4_a_e_start", "caf\x8E\n"}};
    const std::map<std::string, std::string> latin1 = {{"letters_4_a_e_start", "caf\xE9\n"}};
    const struct
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> first;
        // A reference to one of the two maps above, which outlive the cases array.
        const std::map<std::string, std::string> &lists;
    } cases[] = {
        {"none", {}, macRoman},
        {"fourth and ninth",
         {{"a", ""}, {"b", ""}, {"c", ""}, {"encoding=macintosh", ""}, {"e", ""}, {"f", ""}, {"g", ""}, {"h", ""},
          {"encoding=utf-8", ""}},
         macRoman},
        {"case ignored", {{"Encoding=ISO-8859-1", ""}}, latin1},
        {"value up to the next =", {{"ENCODING=ISO-8859-1=old", "ignored"}}, latin1},
        {"unknown", {{"encoding=no-such-thing", ""}, {"encoding=ISO-8859-1", ""}}, macRoman},
    };
    for (const auto &c : cases) {
        Orthex engine;
        // Each case writes its own container under its name, and a fresh engine opens it.
        engine.Orthex_initialize(handMade(folder, c.name, c.first, c.lists));
        ASSERT_TRUE(engine.isOpen()) << c.name << ": " << engine.openError();
        // The "none" case shows that with no encoding member the bytes are read as Mac OS Roman.
        // The "unknown" case shows that an unrecognised first member falls back to that default,
        // and the later ISO-8859-1 member is not used.
        EXPECT_FALSE(engine.wordSpelledWrong(u("caf\u00E9"))) << c.name;
    }
}

TEST(Orthex, ADictionaryIsUsedWholeOrNotAtAll)
{
    Folder folder;
    Orthex engine;
    // Every list but one: the engine refuses it rather than failing on some lookups later.
    DictionaryContainer partial = DictionaryContainer::create(folder.path("partial"));
    for (int tag = kFirstReadTag; tag <= kLastTag; ++tag)
        for (int range = 0; range < kRangeCount; ++range)
            for (ListEnd end : {ListEnd::Start, ListEnd::End})
                if (listName(tag, range, end) != "letters_9_f_o_end")
                    partial.addMember(listName(tag, range, end), "");
    partial.commit();
    engine.Orthex_initialize(folder.path("partial"));
    EXPECT_FALSE(engine.isOpen());
    // The open error names the missing member.
    EXPECT_NE(engine.openError().find("letters_9_f_o_end"), std::string::npos) << engine.openError();

    // The same engine is reused after a failed open. A path that does not exist gives its own
    // message.
    engine.Orthex_initialize(folder.path("missing"));
    EXPECT_FALSE(engine.isOpen());
    EXPECT_NE(engine.openError().find("does not exist"), std::string::npos) << engine.openError();
    // With no dictionary open every word passes and nothing is written.
    EXPECT_FALSE(engine.wordSpelledWrong(u("qwzxv")));
    // Adding a word returns success even though no dictionary is open. The next line shows that no
    // file is written.
    EXPECT_TRUE(engine.appendToUserDictionary(u("qwzxv")));
    EXPECT_FALSE(std::filesystem::exists(folder.path("Orthex user dict")));
}

// The user dictionary path is fixed by the first successful open on an engine, and later opens do
// not move it.
TEST(Orthex, TheUserDictionaryLiesBesideTheFirstDictionaryOpened)
{
    Folder french, german;
    Orthex engine;
    engine.Orthex_initialize(french.dictionary("fr", "macintosh", {"bonjour"}));
    // Opening a dictionary creates an empty user dictionary beside it.
    EXPECT_EQ(french.read("Orthex user dict"), "") << "created empty";
    engine.Orthex_initialize(german.dictionary("de", "macintosh", {"guten"}));
    // After opening a second dictionary in another folder, the user dictionary path still points
    // to the first folder.
    EXPECT_EQ(engine.OrthexUserDictLoc(), french.path("Orthex user dict"));
    EXPECT_FALSE(std::filesystem::exists(german.path("Orthex user dict")));
}

TEST(Orthex, ADictionaryOpenedAgainIsReadAgainOnlyWhenItsFileChanged)
{
    Folder folder;
    Orthex engine;
    const std::string path = folder.dictionary("dict", "macintosh", {"apple", "pear"});
    engine.Orthex_initialize(path);
    // The Dictionary pointer identifies the loaded copy. An equal pointer after reopening means
    // the file was not read again.
    const Dictionary *first = engine.dictionary();
    engine.Orthex_initialize(path);
    EXPECT_EQ(engine.dictionary(), first) << "unchanged: kept";
    EXPECT_TRUE(engine.wordSpelledWrong(u("plum")));

    // The file is removed and built again with different words, so the engine sees a changed file
    // at the same path.
    std::filesystem::remove(path);
    folder.dictionary("dict", "macintosh", {"apple", "plum"});
    engine.Orthex_initialize(path);
    ASSERT_TRUE(engine.isOpen());
    // "plum" is now found and "pear" is gone, which proves the rebuilt contents replaced the
    // cached ones and were not merged into them.
    EXPECT_FALSE(engine.wordSpelledWrong(u("plum"))) << "rebuilt: read afresh";
    EXPECT_TRUE(engine.wordSpelledWrong(u("pear")));
}

TEST(Orthex, AnAddedWordIsFoundByTheVeryNextLookupAndInTheNextRun)
{
    Opened opened;
    EXPECT_TRUE(opened.wrong("Thsi"));
    // Returns true once the word is written. The lookup right after finds it in any case, without
    // reopening the dictionary.
    ASSERT_TRUE(opened.engine.appendToUserDictionary(u("Thsi")));
    EXPECT_FALSE(opened.wrong("THSI"));
    EXPECT_EQ(opened.userDict(), "Thsi\n");

    // Another program changes the file: the next lookup sees it.
    opened.folder.write("Orthex user dict", "Thsi\nqwerty");
    EXPECT_FALSE(opened.wrong("qwerty"));
    // A last line without a line end is ended before the next word, not joined to it.
    ASSERT_TRUE(opened.engine.appendToUserDictionary(u("\u00E9t\u00E9")));
    // Because "qwerty" had no line end, '\n' is written before "été". The word itself is stored in
    // Mac OS Roman bytes, as the existing comment at the Mac OS Roman case above notes (é = 0x8E).
    EXPECT_EQ(opened.userDict(), "Thsi\nqwerty\n\x8Et\x8E\n") << "written in the dictionary's encoding";

    // A second engine opened on the same dictionary reads the user dictionary from beside it, in
    // either case.
    Orthex nextRun;
    nextRun.Orthex_initialize(opened.folder.path("dict"));
    EXPECT_FALSE(nextRun.wordSpelledWrong(u("thsi")));
    EXPECT_FALSE(nextRun.wordSpelledWrong(u("\u00C9T\u00C9")));
}

TEST(Orthex, AUserDictionaryThatCannotBeReadOrWrittenGivesAMessageNotACrash)
{
    Folder folder;
    const std::string notAFolder = folder.write("plain file", "x");
    Orthex engine;
    // The user dictionary path lies under a plain file, so it can be neither created nor written.
    // It is set before opening the dictionary.
    engine.useUserDictionary(notAFolder + "/Orthex user dict");
    engine.Orthex_initialize(folder.dictionary("dict", "macintosh", kEnglish));
    ASSERT_TRUE(engine.isOpen());
    // Opening still succeeds. The failure is reported through userDictError(), not openError().
    EXPECT_NE(engine.userDictError().find("cannot be created"), std::string::npos) << engine.userDictError();
    // Adding a word returns false and records a write error.
    EXPECT_FALSE(engine.appendToUserDictionary(u("word")));
    EXPECT_NE(engine.userDictError().find("cannot be written"), std::string::npos) << engine.userDictError();
    EXPECT_FALSE(engine.wordSpelledWrong(u("quick"))) << "the dictionary still works";
    EXPECT_TRUE(engine.wordSpelledWrong(u("qiuck")));

    // A folder where the file should be: it exists, but cannot be read.
    std::filesystem::create_directory(folder.path("a folder"));
    Orthex second;
    // A directory at the user dictionary path exists but cannot be read as a file.
    second.useUserDictionary(folder.path("a folder"));
    second.Orthex_initialize(folder.path("dict"));
    ASSERT_TRUE(second.isOpen());
    EXPECT_TRUE(second.wordSpelledWrong(u("qiuck")));
    EXPECT_NE(second.userDictError().find("cannot be read"), std::string::npos) << second.userDictError();
}

// The check works from the end of the text: each search reports the last misspelled word left of
// the current position.
TEST(Orthex, ACheckWalksFromTheLastWordToTheFirst)
{
    Opened opened;
    Orthex &engine = opened.engine;
    engine.beginCheck(u("Thsi is a tset."));
    ASSERT_TRUE(engine.findMisspelledWord());
    EXPECT_EQ(utf8(engine.thisWord), "tset");
    // The offset is counted in characters: "Thsi is a " is 10 characters long.
    EXPECT_EQ(engine.checkedStringWordStart, 10);
    // moveLeft() must be called before searching again, or the same word is found again.
    engine.moveLeft();
    ASSERT_TRUE(engine.findMisspelledWord());
    EXPECT_EQ(utf8(engine.thisWord), "Thsi");
    EXPECT_EQ(engine.checkedStringWordStart, 0);
    engine.moveLeft();
    EXPECT_FALSE(engine.findMisspelledWord());

    // An ignored word is passed over in any letter case, in this check and later ones.
    engine.ignoreList.push_back(u("Thsi"));
    engine.beginCheck(u("THSI thsi"));
    EXPECT_FALSE(engine.findMisspelledWord());
    // Text made only of blanks and separators yields no word.
    engine.beginCheck(u("  .. "));
    EXPECT_FALSE(engine.findMisspelledWord());
}

// The result depends on the first character being an uppercase letter. "1A" is false, and so is
// the empty string.
TEST(Orthex, TheCapitalTestIsAboutUppercaseLetters)
{
    const struct
    {
        const char *text;
        bool upper;
    } cases[] = {
        {"Apple", true}, {"\u00C9t\u00E9", true}, {"\u00C4rger", true}, {"\u00C5se", true}, {"\u00D1u", true},
        {"apple", false}, {"\u00F4", false}, {"\u00F6", false}, {"\u00F5", false}, {"\u2022", false},
        {"1A", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Orthex::Orthex_isUppercase(u(c.text)), c.upper) << c.text;
}

// toText() turns a QString into one element per code point. utf16Position() maps a character
// offset back to a QString index.
TEST(Orthex, OffsetsInCharactersMapToTheTextAreasPositions)
{
    // "😀 tset": the word starts at character 2, which is UTF-16 position 3 in the text area.
    const QString text = QString::fromUtf8("\U0001F600 tset \u00E9t\u00E9");
    const Text converted = toText(text);
    // Ten characters: emoji, blank, "tset", blank, "été". The emoji takes two UTF-16 units, so the
    // text area holds 11.
    ASSERT_EQ(converted.size(), 10u);
    EXPECT_EQ(toQString(converted), text);
    const struct
    {
        qsizetype characters, utf16;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {6, 7}, {10, 11}, {99, 11}};
    for (const auto &c : cases)
        EXPECT_EQ(utf16Position(text, c.characters), c.utf16) << c.characters;
}
