/*
 * Checks that a user dictionary path which is not a regular file within the size bound is never
 * read or written, while the main dictionary keeps working. Each parameter names one kind of path,
 * and the test body builds that kind of path at "user" before an engine is pointed at it. The test
 * then checks the message after opening, the failed add and its message. For the symbolic link to
 * a pipe, it also checks that the pipe itself remains a FIFO. useUserDictionary is called before
 * Orthex_initialize so the special path, not the default beside the dictionary, is used.
 */
#include "Orthex.h"
#include "QtText.h"
#include "SpellingFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace parlavox::spelling;
using spelling_test::Folder;
using spelling_test::u;

namespace {

struct Case
{
    // The kind of path to build. It also becomes the test name, with spaces turned into
    // underscores.
    const char *name;
    const char *readSays;  // in userDictError() once a dictionary is opened
    const char *writeSays; // in userDictError() after Add Word
};

// Parameterised by Case, and has no fixture state of its own.
class UserDictionaryKinds : public ::testing::TestWithParam<Case> {};

// A user dictionary that is not a regular file within the bound is neither read nor written,
// and says why; the dictionary itself goes on working. A pipe must not block: if it did, this
// test would hang.
TEST_P(UserDictionaryKinds, IsReadAndWrittenOnlyAsARegularFile)
{
    Folder folder;
    const std::string dict = folder.dictionary("dict", "macintosh", {"quick", "brown"});
    const std::string path = folder.path("user");
    const std::string kind = GetParam().name;
    const std::string fifo = folder.path("pipe");
    // The FIFO is made in every case. It gives "link to a pipe" a target, and other cases leave it
    // unused.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The FIFO is renamed onto the user path itself.
    if (kind == "pipe")
        ASSERT_EQ(::rename(fifo.c_str(), path.c_str()), 0);
    else if (kind == "link to a pipe")
        ASSERT_EQ(::symlink("pipe", path.c_str()), 0);
    else if (kind == "link to a device")
        ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    else if (kind == "folder")
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    else if (kind == "link loop")
        ASSERT_EQ(::symlink("user", path.c_str()), 0);
    else if (kind == "over the bound") {
        folder.write("user", "");
        // Truncating extends the file by holes to one byte past kMaxBytes without writing data.
        ASSERT_EQ(::truncate(path.c_str(), off_t(UserDictionary::kMaxBytes) + 1), 0); // sparse
    }

    Orthex engine;
    engine.useUserDictionary(path);
    engine.Orthex_initialize(dict);
    ASSERT_TRUE(engine.isOpen()) << engine.openError();
    EXPECT_TRUE(engine.wordSpelledWrong(u("qiuck")));
    EXPECT_FALSE(engine.wordSpelledWrong(u("quick")));
    // Lookups still use the main dictionary, and the read failure is only reported.
    EXPECT_NE(engine.userDictError().find(GetParam().readSays), std::string::npos) << engine.userDictError();

    // Adding a word fails, and its message may differ from the read message; for links it names
    // what the link leads to.
    EXPECT_FALSE(engine.appendToUserDictionary(u("qiuck")));
    EXPECT_NE(engine.userDictError().find(GetParam().writeSays), std::string::npos) << engine.userDictError();
    // Zero-initialised so the struct is defined even where stat is not called.
    struct stat info {};
    if (kind == "link to a pipe") {
        // The FIFO path is checked directly, so the result is about the link's target.
        ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe the link leads to is untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UserDictionaryKinds,
    ::testing::Values(Case{"pipe", "it is a pipe, not a file", "it is a pipe, not a file"},
                      Case{"link to a pipe", "it is a pipe, not a file", "a symbolic link to a pipe, not to a file"},
                      Case{"link to a device", "it is a device, not a file", "a symbolic link to a device, not to a file"},
                      Case{"folder", "it is a folder, not a file", "it is a folder, not a file"},
                      Case{"link loop", "loop", "loop"},
                      Case{"over the bound", "it is larger than 16 MB", "larger than 16 MB"}),
    [](const auto &info) {
        // Test names may not contain spaces, so each becomes an underscore.
        std::string name = info.param.name;
        for (char &c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

} // namespace
