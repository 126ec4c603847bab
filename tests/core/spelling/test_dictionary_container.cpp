#include "spelling/DictionaryContainer.h"
#include "SpellingFixture.h"

#include <sqlite3.h>

using namespace parlavox::spelling;
using spelling_test::Folder;

namespace {

std::string buildSmall(const Folder &folder, const std::string &name)
{
    DictionaryContainer container = DictionaryContainer::create(folder.path(name));
    container.addMember("zeta", "last letter");
    container.addMember("alpha", std::string("\0\x01\xff", 3));
    container.addMember("empty", "");
    container.addMember("big", std::string(20000, 'w')); // spans overflow pages
    container.commit();
    return folder.path(name);
}

// A plain SQLite file, to show that only our own mark makes a file a container.
std::string sqliteFile(const Folder &folder, const std::string &name, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(folder.path(name).c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return folder.path(name);
}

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
    ASSERT_GT(whole.size(), 4096u);

    std::string flipped = whole;
    for (std::size_t i = 4096; i < flipped.size(); i += 7)
        flipped[i] = static_cast<char>(~flipped[i]);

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
