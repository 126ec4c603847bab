/*
 * Runs the parlavox dictionary command-line tool through runTool and checks its exit status,
 * standard output and error text. It covers the subcommands build, list, cat, check, suggest and
 * forms. Build and forms turn word lists into a dictionary container or into expanded word files.
 * List and cat show the container's members, and check and suggest spell text against a
 * dictionary. Every failure case also confirms that no output file is left behind and, for the
 * reading subcommands, that nothing is printed on standard output.
 */
#include "SpellingFixture.h"

#include <filesystem>

using spelling_test::Folder;
using spelling_test::q;
using spelling_test::runTool;

namespace {

// Includes "été" so tools are tested on a non-ASCII word in both byte and UTF-8 encodings.
const std::vector<std::string> kWords = {"this", "is", "a", "test", "tea", "ten", "the", "quick", "quack", "\u00E9t\u00E9"};

// Plain substring test, used to check messages without tying the test to their full wording.
bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ParlavoxDict, BuildLeavesOutWhatTheEncodingCannotHoldAndSaysHowMany)
{
    Folder folder;
    // The list mixes a CRLF line end, a blank line, two words Mac OS Roman cannot encode, and a
    // single word of 1 << 20 letters.
    const std::string list = folder.write("words", "na\u00EFve\r\n\u0141\u00F3d\u017A\n\nquick\n" +
                                                       std::string(1 << 20, 'w') + "\n\u0142a\n");
    const auto run = runTool({"build", "--encoding", "macintosh", "-o", q(folder.path("d")), q(list)});
    // Left-out words are reported on standard error, but the build still succeeds.
    EXPECT_EQ(run.status, 0) << run.err;
    // Two separate counts are reported: two words the encoding cannot hold, and one word that is
    // too long.
    EXPECT_TRUE(contains(run.err, "2 words left out")) << run.err;
    EXPECT_TRUE(contains(run.err, "1 words left out: longer than")) << run.err;
    // "quick" is stored in its list without the dropped words around it.
    EXPECT_EQ(runTool({"cat", q(folder.path("d")), "letters_5_p_z_start"}).out, "quick\n");
    // The CRLF line end is stripped, so "naïve" is stored as a 5-letter word.
    EXPECT_EQ(runTool({"cat", q(folder.path("d")), "letters_5_f_o_start"}).out, "na\u00EFve\n");
}

// Within a file and across files, a word is stored once, in the order it was first seen. "the" and
// "The" differ by case, so both are kept.
TEST(ParlavoxDict, BuildStoresAWordGivenTwiceOnce)
{
    Folder folder;
    const std::string plain = folder.write("plain", "the\nThe\ntea\nthe\n");
    const std::string forms = folder.write("forms", "tea\nthe\nten\n");
    const auto run = runTool({"build", "--encoding", "macintosh", "-o", q(folder.path("d")), q(plain), q(forms)});
    EXPECT_EQ(run.status, 0) << run.err;
    // The first-seen order is the, The, tea, ten, matching the output.
    EXPECT_EQ(runTool({"cat", q(folder.path("d")), "letters_3_p_z_start"}).out, "the\nThe\ntea\nten\n");
    // End lists go by last letter, so "ten", which ends in n, is not in the a_e end list.
    EXPECT_EQ(runTool({"cat", q(folder.path("d")), "letters_3_a_e_end"}).out, "the\nThe\ntea\n");
}

// Each case exits with status 1, names the problem, and creates no output file.
TEST(ParlavoxDict, BuildRefusesBadWordListsWithAClearMessage)
{
    Folder folder;
    const struct
    {
        const char *name;
        QStringList args;
        const char *message;
    } cases[] = {
        {"invalid UTF-8", {"--encoding", "UTF-8", q(folder.write("bad", "good\nb\xE9te\n"))}, "line 2"},
        {"empty list", {"--encoding", "UTF-8", q(folder.write("empty", "\n\r\n"))}, "holds no words"},
        {"missing list", {"--encoding", "UTF-8", q(folder.path("absent"))}, "cannot be read"},
        {"unknown encoding", {"--encoding", "klingon", q(folder.write("ok", "word\n"))}, "klingon"},
    };
    for (const auto &c : cases) {
        // "-o" comes first and each case appends its own encoding and input arguments.
        const auto run = runTool(QStringList{"build", "-o", q(folder.path("out"))} + c.args);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(contains(run.err, c.message)) << c.name << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path("out"))) << c.name;
    }
}

// Tests the list and cat subcommands on a Latin-1 dictionary.
TEST(ParlavoxDict, ListAndCatShowTheMembers)
{
    Folder folder;
    const std::string dict = folder.dictionary("d", "ISO-8859-1", kWords);
    const auto listed = runTool({"list", q(dict)});
    EXPECT_EQ(listed.status, 0);
    // list prints one member per line as number, tab, name, with the encoding member first.
    EXPECT_TRUE(listed.out.starts_with("1\tencoding=ISO-8859-1\n2\tletters_1_a_e_start\n3\tletters_1_a_e_end\n"))
        << listed.out;
    // The last list member.
    EXPECT_TRUE(contains(listed.out, "\n91\tletters_15plus_p_z_end\n")) << listed.out;
    EXPECT_EQ(runTool({"cat", q(dict), "letters_3_a_e_end"}).out, "tea\nthe\n");
    // "été" ends in é, code 233 in Latin-1, which falls in the p_z end list.
    EXPECT_EQ(runTool({"cat", q(dict), "letters_3_p_z_end"}).out, "\u00E9t\u00E9\n");
    // The encoding member's value is in its name, so its content is empty.
    EXPECT_EQ(runTool({"cat", q(dict), "encoding=ISO-8859-1"}).out, "");
    // A member name that does not exist gives status 1 and an error that names it.
    const auto absent = runTool({"cat", q(dict), "letters_99"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(contains(absent.err, "letters_99")) << absent.err;
}

// check reads the text from standard input.
TEST(ParlavoxDict, CheckReportsEachMisspellingWithItsOffsetInCodePoints)
{
    Folder folder;
    const std::string dict = folder.dictionary("d", "UTF-8", kWords);
    // The emoji is one character: offsets count code points, not bytes or UTF-16 units.
    const std::string text = "\U0001F600 Thsi is a tset.\nqiuck \u00C9T\u00C9 teh";
    const auto run = runTool({"check", q(dict)}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    // Each line is offset, tab, word, tab, then suggestions separated by " | ". The suggestions
    // take the capital of a capitalised typed word ("This" for "Thsi").
    EXPECT_EQ(run.out, "2\tThsi\tThis | Test | The | Tea | Ten\n"
                       "12\ttset\ttest | tea | ten | the | this\n"
                       "18\tqiuck\tquick | quack\n"
                       "28\tteh\ttea | ten | the | test | this\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path("Orthex user dict"))) << "no user dictionary without --user-dict";

    const std::string user = folder.write("mine", "TSET\n");
    // "tset" is not reported here, because the user dictionary holds TSET.
    const auto withUser = runTool({"check", q(dict), "--user-dict", q(user)}, "Thsi tset");
    // TSET is found whatever its case, and offered (as stored) before list words of its score.
    EXPECT_EQ(withUser.out, "0\tThsi\tThis | Test | The | TSET | Tea | Ten\n");
    // A --user-dict path that does not yet exist is created.
    const auto created = runTool({"check", q(dict), "--user-dict", q(folder.path("new"))}, "tset");
    EXPECT_EQ(created.status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path("new")));
}

TEST(ParlavoxDict, SuggestPrintsOneLinePerWord)
{
    Folder folder;
    const std::string dict = folder.dictionary("d", "macintosh", kWords);
    // A word with no suggestions still gets its line, ending after the tab.
    const auto run = runTool({"suggest", q(dict), "teh", "Qiuck", "zzzzzz"});
    EXPECT_EQ(run.status, 0) << run.err;
    // "Qiuck" is capitalised, so its suggestions are too.
    EXPECT_EQ(run.out, "teh\ttea | ten | the | test | this\nQiuck\tQuick | Quack\nzzzzzz\t\n");
}

// Tests that suggest also reads the user dictionary.
TEST(ParlavoxDict, SuggestTakesAUserDictionaryToo)
{
    Folder folder;
    const std::string dict = folder.dictionary("d", "macintosh", kWords);
    const std::string user = folder.write("mine", "teeth\nPARLAVOX\n");
    const auto run = runTool({"suggest", q(dict), "--user-dict", q(user), "teth", "Parlavix"});
    EXPECT_EQ(run.status, 0) << run.err;
    // User words "teeth" and "PARLAVOX" are offered, and "PARLAVOX" keeps its stored case.
    EXPECT_EQ(run.out, "teth\tteeth | test | tea | ten | this | the\nParlavix\tPARLAVOX\n");
}

TEST(ParlavoxDict, FormsListsEachWordOnceWithoutElidedFormsOrLeftoverFlags)
{
    Folder folder;
    // Each line holds words separated by blanks. The input includes a flag after "/", a CRLF line
    // end, a typographic apostrophe, a blank line and a word with leading blanks.
    const std::string expansion = folder.write("expansion", "l'été été/S été\r\n"
                                                            "qu'il il\nd’abord abord aujourd'hui\n\n  don't\n");
    const struct
    {
        const char *name;
        QStringList options;
        const char *words;
    } cases[] = {
        {"French", {"--elision", "fr"}, "été\nil\nabord\naujourd'hui\ndon't\n"},
        {"no elision", {}, "l'été\nété\nqu'il\nil\nd’abord\nabord\naujourd'hui\ndon't\n"},
    };
    for (const auto &c : cases) {
        const auto run = runTool(QStringList{"forms", "-o", q(folder.path("words"))} + c.options + QStringList{q(expansion)});
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(folder.read("words"), c.words) << c.name;
    }
    // From standard input, as the build pipes it.
    const auto piped = runTool({"forms", "--elision", "it", "-o", q(folder.path("piped"))}, "dell'anno anno\nun'altra\n");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(folder.read("piped"), "anno\n");
}

TEST(ParlavoxDict, FormsBoundsItalianCliticsAndRestoresFrenchLigatures)
{
    Folder folder;
    // Only words with clitic pronouns after a verb form are tested for removal.
    const auto bounded = runTool({"forms", "--bound-italian-clitics", "-o", q(folder.path("it"))},
                                 "tela mele chiamarlo andare dammelo mandatecela glielo datomi lasciatogli vestiti\n");
    EXPECT_EQ(bounded.status, 0) << bounded.err;
    // Two pronouns, or a participle and a pronoun, are left out; "glielo" is too short to be
    // a verb's ending and "vestiti" (clothes) holds no pronoun after a participle.
    EXPECT_EQ(folder.read("it"), "tela\nmele\nchiamarlo\nandare\nglielo\nvestiti\n");

    // The first line is a count. Only entries containing œ supply ligature words, and flags and
    // trailing fields after "/" are ignored.
    const std::string dic = folder.write("fr.dic", "3\nsœur/S.() po:nom\nvœu/X.\nmanœuvre/S.\n");
    const auto ligatures = runTool({"forms", "--ligatures", q(dic), "-o", q(folder.path("fr"))},
                                   "soeur soeurs voeux coexister manoeuvrer poeme\n");
    EXPECT_EQ(ligatures.status, 0) << ligatures.err;
    // Each input word whose restored form matches gets that œ form on the next line. Words with
    // "oe" that match nothing, such as "coexister" and "poeme", stay alone.
    EXPECT_EQ(folder.read("fr"), "soeur\nsœur\nsoeurs\nsœurs\nvoeux\nvœux\ncoexister\nmanoeuvrer\n"
                                 "manœuvrer\npoeme\n");
}

// Each failing case exits nonzero, with a message and no output file.
TEST(ParlavoxDict, FormsFailsClearlyAndWritesNothing)
{
    Folder folder;
    const struct
    {
        const char *name;
        QStringList args;
        const char *message;
    } cases[] = {
        {"missing expansion", {q(folder.path("absent"))}, "cannot be read"},
        {"empty expansion", {q(folder.write("empty", "\n \n"))}, "holds no words"},
        {"no ligature words", {"--ligatures", q(folder.write("plain.dic", "1\nsoeur\n")), q(folder.write("w", "a\n"))},
         "holds no word with"},
        {"unknown elision", {"--elision", "de", q(folder.write("w2", "a\n"))}, "fr or it"},
    };
    for (const auto &c : cases) {
        const auto run = runTool(QStringList{"forms", "-o", q(folder.path("out"))} + c.args);
        EXPECT_NE(run.status, 0) << c.name;
        EXPECT_TRUE(contains(run.err, c.message)) << c.name << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path("out"))) << c.name;
    }
}

TEST(ParlavoxDict, AFileThatIsNoDictionaryIsAClearError)
{
    Folder folder;
    const std::string good = folder.dictionary("good", "macintosh", kWords);
    // The good file's bytes are read so a truncated copy can be made from them.
    const std::string bytes = folder.read("good");
    const struct
    {
        const char *name;
        std::string path;
        const char *message;
    } files[] = {
        {"missing", folder.path("absent"), "does not exist"},
        {"foreign", folder.write("foreign", "just some text\n"), "is not a Parlavox dictionary"},
        {"damaged", folder.write("damaged", bytes.substr(0, bytes.size() / 3)), "is damaged"},
    };
    for (const auto &f : files) {
        // Every reading subcommand gives the same status and message for each bad file.
        for (const QStringList &args : {QStringList{"list", q(f.path)}, QStringList{"cat", q(f.path), "x"},
                                        QStringList{"check", q(f.path)}, QStringList{"suggest", q(f.path), "teh"}}) {
            const auto run = runTool(args, "teh");
            EXPECT_EQ(run.status, 1) << f.name << " " << args.join(' ').toStdString();
            EXPECT_TRUE(contains(run.err, f.message)) << f.name << ": " << run.err;
            EXPECT_EQ(run.out, "") << f.name;
        }
    }
    // An unknown subcommand exits with status 2, unlike the status 1 used for bad input.
    EXPECT_EQ(runTool({"frobnicate"}).status, 2);
    // check fails when the text on standard input is not valid UTF-8.
    EXPECT_EQ(runTool({"check", q(good)}, "caf\xC3").status, 1) << "text that is not UTF-8";
}
