/*
 * Tests DictionaryContainer, a SQLite file that holds named binary members. buildSmall writes one
 * through create, addMember and commit, and the tests read it back by name and list its members.
 * Files that are not containers are made by writing bytes or by running SQL through a bare sqlite3
 * connection. Damaged files are made by cutting short or altering a good container. openFailure
 * and openMessage catch DictionaryError, and besides the error's kind they require its message to
 * name the file.
 */
#include "DictionaryContainer.h"
#include "SpellingFixture.h"

#include <sqlite3.h>

#include <unistd.h>

using namespace parlavox::spelling;
using spelling_test::Folder;

namespace {

std::string buildSmall(const Folder &folder, const std::string &name)
{
    // The member names are added out of alphabetical order, so a listing that follows insertion
    // can be told apart from one sorted by name.
    DictionaryContainer container = DictionaryContainer::create(folder.path(name));
    container.addMember("zeta", "last letter");
    // The explicit length 3 keeps the leading NUL, which a plain literal would end at. Together
    // with 0x01 and 0xff this shows that members are stored as raw bytes.
    container.addMember("alpha", std::string("\0\x01\xff", 3));
    container.addMember("empty", "");
    container.addMember("big", std::string(20000, 'w')); // spans overflow pages
    // The tests call commit before open, so the members are written before the file is read.
    container.commit();
    return folder.path(name);
}

// A plain SQLite file, to show that only our own mark makes a file a container.
std::string sqliteFile(const Folder &folder, const std::string &name, const char *sql)
{
    // Every return code is ignored. The returned path is then whatever file SQLite left, and the
    // expected error kind of each case is what checks it.
    sqlite3 *db = nullptr;
    sqlite3_open(folder.path(name).c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return folder.path(name);
}

// Returns the kind that open throws. If open succeeds instead, a failure is recorded and BadInput
// is returned, a kind that no case expects, so that case's comparison fails as well.
DictionaryError::Kind openFailure(const std::string &path)
{
    try {
        DictionaryContainer::open(path);
    } catch (const DictionaryError &error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << "the message names the file";
        return error.kind();
    }
    ADD_FAILURE() << path << " opened";
    return DictionaryError::Kind::BadInput;
}

} // namespace

TEST(DictionaryContainer, ListsMembersInStoredOrderAndReadsThemByName)
{
    Folder folder;
    const DictionaryContainer container = DictionaryContainer::open(buildSmall(folder, "small"));
    EXPECT_EQ(container.memberNames(), (std::vector<std::string>{"zeta", "alpha", "empty", "big"}));
    EXPECT_EQ(container.member("alpha"), std::string("\0\x01\xff", 3));
    EXPECT_EQ(container.member("empty"), std::string());
    EXPECT_EQ(container.member("beta"), std::nullopt);
    EXPECT_EQ(container.member("alpha' OR '1'='1"), std::nullopt) << "names are bound, never spliced into SQL";
}

TEST(DictionaryContainer, AnyFileThatIsNotOneOfOursOrIsDamagedIsRefused)
{
    Folder folder;
    buildSmall(folder, "good");
    const std::string whole = folder.read("good");
    // The flipping below starts at byte 4096, so the file must be longer than that for any byte to
    // change. The 20000-byte member makes sure of this.
    ASSERT_GT(whole.size(), 4096u);

    std::string flipped = whole;
    // Inverts every seventh byte from offset 4096 on and leaves the first 4096 bytes, which hold
    // the SQLite header, as they were. The file still opens as SQLite, so the error must be
    // Damaged, not Foreign.
    for (std::size_t i = 4096; i < flipped.size(); i += 7)
        flipped[i] = static_cast<char>(~flipped[i]);

    // The "other SQLite file" case has the members table but no mark and must be Foreign. The "our
    // mark, no table" case has the mark but no table and must be Damaged. The mark therefore
    // decides between the two kinds.
    const struct
    {
        const char *name;
        std::string path;
        DictionaryError::Kind kind;
    } cases[] = {
        {"missing", folder.path("nothing here"), DictionaryError::Kind::Missing},
        {"text file", folder.write("text", "hello\nworld\n"), DictionaryError::Kind::Foreign},
        {"empty file", folder.write("empty", ""), DictionaryError::Kind::Foreign},
        {"folder", folder.path(""), DictionaryError::Kind::Foreign},
        {"other SQLite file", sqliteFile(folder, "other", "CREATE TABLE members(seq INTEGER PRIMARY KEY, name TEXT, content BLOB)"),
         DictionaryError::Kind::Foreign},
        {"our mark, no table", sqliteFile(folder, "marked", "PRAGMA application_id = 1347180100; CREATE TABLE t(x)"),
         DictionaryError::Kind::Damaged},
        {"truncated", folder.write("truncated", whole.substr(0, whole.size() / 2)), DictionaryError::Kind::Damaged},
        {"bytes changed", folder.write("flipped", flipped), DictionaryError::Kind::Damaged},
    };
    for (const auto &c : cases)
        EXPECT_EQ(openFailure(c.path), c.kind) << c.name;
}

namespace {

// Sets the application_id that the "our mark" case above uses, then creates the members table.
// marked() adds more SQL after this, so each of its files differs from a well-formed container in
// one way only.
const char *const kOurTable =
    "PRAGMA application_id = 1347180100;"
    "CREATE TABLE members(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, content BLOB NOT NULL);";

std::string marked(const Folder &folder, const std::string &name, const std::string &more)
{
    return sqliteFile(folder, name, (std::string(kOurTable) + more).c_str());
}

// Walks every member after opening, so a check made either at open or while members are read is
// reached. Every refusal must be of kind Damaged. "opened" means nothing was thrown, and the
// message check that follows then fails.
std::string openMessage(const std::string &path)
{
    try {
        DictionaryContainer::open(path).forEachMember([](std::string_view, std::string_view) {});
    } catch (const DictionaryError &error) {
        EXPECT_EQ(error.kind(), DictionaryError::Kind::Damaged) << error.what();
        return error.what();
    }
    return "opened";
}

} // namespace

// A file from outside can make the reader neither compute nor load more than a word list needs:
// any schema but ours, or a member or file past the bounds, is damage, said at once.
TEST(DictionaryContainer, RefusesWhatNoRealDictionaryHolds)
{
    Folder folder;
    const struct
    {
        const char *name;
        std::string path;
        const char *says;
    } cases[] = {
        {"generated column",
         sqliteFile(folder, "generated",
                    "PRAGMA application_id = 1347180100;"
                    "CREATE TABLE members(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL,"
                    " content BLOB GENERATED ALWAYS AS (zeroblob(400000000)) VIRTUAL);"
                    "INSERT INTO members(name) VALUES ('a');"),
         "not laid out"},
        {"extra column",
         sqliteFile(folder, "extra",
                    "PRAGMA application_id = 1347180100;"
                    "CREATE TABLE members(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, content BLOB NOT NULL, x);"),
         "not laid out"},
        {"view", marked(folder, "view", "CREATE VIEW v AS SELECT zeroblob(400000000);"), "not laid out"},
        {"trigger",
         marked(folder, "trigger", "CREATE TABLE t(x); CREATE TRIGGER g AFTER INSERT ON t BEGIN SELECT 1; END;"),
         "not laid out"},
        {"member over the bound",
         marked(folder, "huge-member", "INSERT INTO members(name, content) VALUES ('a', zeroblob(65 * 1048576));"),
         "a member is larger than 64 MB"},
        {"file over the bound", folder.write("huge-file", ""), "larger than 256 MB"},
    };
    // cases[5] must stay the "file over the bound" entry. Truncating extends that empty file to
    // 300 << 20 = 314572800 bytes, which is 300 MiB and past the 256 MB bound.
    ASSERT_EQ(::truncate(cases[5].path.c_str(), off_t(300) << 20), 0); // sparse: no room taken
    for (const auto &c : cases) {
        const std::string message = openMessage(c.path);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << c.name << ": the message names the file";
    }
}

// A journal some other program left beside an intact dictionary does not stop it being read, and
// a link that leads round in a loop is named as such.
TEST(DictionaryContainer, OpensBesideAStaleJournalAndNamesALinkLoop)
{
    Folder folder;
    const std::string path = buildSmall(folder, "good");
    // The name follows SQLite's "<database>-journal" rule for a rollback journal. The file holds
    // 4096 'j' bytes, which are not a valid journal, and reading must still return zeta.
    folder.write("good-journal", std::string(4096, 'j'));
    EXPECT_EQ(DictionaryContainer::open(path).member("zeta"), "last letter");

    // The two relative links point at each other inside the folder, so following either one never
    // reaches a file, and open must report a loop.
    ASSERT_EQ(::symlink("loop-b", folder.path("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", folder.path("loop-b").c_str()), 0);
    try {
        DictionaryContainer::open(folder.path("loop-a"));
        ADD_FAILURE() << "a link loop opened";
    } catch (const DictionaryError &error) {
        EXPECT_NE(std::string(error.what()).find("loop"), std::string::npos) << error.what();
    }
}
