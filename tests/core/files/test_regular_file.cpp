/*
 * Tests readRegularFile and writeTargetProblem against one path of every kind a user may give in
 * place of a file; Zoo builds these afresh for each case. Each result carries a problem text,
 * empty on success, which the cases match as a substring. A read also takes a size bound and an
 * optional progress callback, and a false return from the callback cancels the read. The last test
 * checks how sizes and error numbers are put into words.
 */
#include "files/RegularFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using parlavox::files::readRegularFile;
using parlavox::files::writeTargetProblem;

std::string in(const QTemporaryDir &dir, const char *name)
{
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

void put(const std::string &path, const std::string &bytes)
{
    // O_TRUNC replaces an existing file rather than appending to it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

// A folder with one thing of every kind the program may be handed in place of a file.
struct Zoo
{
    // Removed with all its contents when the Zoo goes, so each case starts clean.
    QTemporaryDir dir;
    Zoo()
    {
        // "file" holds the six bytes every successful read must return. The two loop links point
        // at each other, so resolving either never ends.
        put(in(dir, "file"), "words\n");
        ::mkfifo(in(dir, "fifo").c_str(), 0644);
        ::mkdir(in(dir, "folder").c_str(), 0755);
        // Sparse: larger than any bound below without taking room on the disk.
        put(in(dir, "huge"), "");
        ::truncate(in(dir, "huge").c_str(), off_t(600) << 20);
        ::symlink("file", in(dir, "link-to-file").c_str());
        ::symlink("fifo", in(dir, "link-to-fifo").c_str());
        ::symlink("/dev/zero", in(dir, "link-to-device").c_str());
        ::symlink("folder", in(dir, "link-to-folder").c_str());
        ::symlink("nothing", in(dir, "link-to-nothing").c_str());
        ::symlink("loop-b", in(dir, "loop-a").c_str());
        ::symlink("loop-a", in(dir, "loop-b").c_str());
    }
};

// Both problem texts are matched as substrings of the returned messages.
struct Case
{
    const char *name;
    const char *readProblem;  // "" when the file is read
    const char *writeProblem; // "" when the program may write there
};

class RegularFileKinds : public ::testing::TestWithParam<Case> {};

// Nothing but a regular file within the bound is read, and nothing is written through a link
// that leads anywhere but to a regular file. A pipe must not block the read: if it did, this
// test would hang.
TEST_P(RegularFileKinds, ReadsAndWritesOnlyRegularFiles)
{
    Zoo zoo;
    const Case &c = GetParam();
    const std::string path = in(zoo.dir, c.name);
    // The bound is 512 << 20 = 536,870,912 bytes: the six-byte file fits, while the sparse file of
    // 600 << 20 bytes exceeds it.
    const auto read = readRegularFile(path, 512 << 20);
    if (std::string(c.readProblem).empty()) {
        EXPECT_TRUE(read.ok()) << read.problem;
        EXPECT_EQ(read.bytes, "words\n");
    } else {
        EXPECT_NE(read.problem.find(c.readProblem), std::string::npos) << read.problem;
        EXPECT_TRUE(read.bytes.empty());
    }
    // writeTargetProblem only judges the path. "missing" and "huge" give no problem because a file
    // may be written there.
    const std::string write = writeTargetProblem(path);
    if (std::string(c.writeProblem).empty())
        EXPECT_EQ(write, "");
    else
        EXPECT_NE(write.find(c.writeProblem), std::string::npos) << write;
}

// A pipe or folder named directly gets the same words for read and write. Through a link, the
// write message names the link and what it leads to.
INSTANTIATE_TEST_SUITE_P(
    Paths, RegularFileKinds,
    ::testing::Values(Case{"file", "", ""}, Case{"link-to-file", "", ""},
                      Case{"fifo", "it is a pipe, not a file", "it is a pipe, not a file"},
                      Case{"folder", "it is a folder, not a file", "it is a folder, not a file"},
                      Case{"huge", "it is larger than 512 MB", ""},
                      Case{"link-to-fifo", "it is a pipe", "a symbolic link to a pipe, not to a file"},
                      Case{"link-to-device", "it is a device", "a symbolic link to a device, not to a file"},
                      Case{"link-to-folder", "it is a folder", "a symbolic link to a folder, not to a file"},
                      Case{"link-to-nothing", "No such file", "a symbolic link to a file that does not exist"},
                      Case{"loop-a", "leads round in a loop", "leads round in a loop"},
                      Case{"missing", "No such file", ""}),
    [](const auto &info) {
        // gtest allows only letters, digits and underscores in parameter names, so dashes become
        // underscores.
        std::string name = info.param.name;
        for (char &ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

TEST(RegularFile, ProgressSeesEveryByteAndCanCancel)
{
    QTemporaryDir dir;
    const std::string path = in(dir, "big");
    // 10 << 20 = 10,485,760 bytes of 'x', well under the 64 << 20 bound.
    put(path, std::string(10 << 20, 'x'));
    std::uint64_t last = 0;
    // Each call must report the same total and more bytes done than the call before; the last
    // done, checked below, must equal the whole size.
    const auto whole = readRegularFile(path, 64 << 20, [&last](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, std::uint64_t(10) << 20);
        EXPECT_GT(done, last);
        last = done;
        return true;
    });
    EXPECT_TRUE(whole.ok());
    EXPECT_EQ(last, std::uint64_t(10) << 20);

    // Returning false at the first call cancels the read: the problem is kCancelled and no partial
    // bytes come back.
    const auto cancelled = readRegularFile(path, 64 << 20, [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_EQ(cancelled.problem, parlavox::files::kCancelled);
    EXPECT_TRUE(cancelled.bytes.empty());
}

TEST(RegularFile, SizesAndErrorsInWords)
{
    // 512 << 20 reads as "512 MB" and 16 << 10 as "16 KB", while 1000 stays in bytes.
    EXPECT_EQ(parlavox::files::sizeInWords(512 << 20), "512 MB");
    EXPECT_EQ(parlavox::files::sizeInWords(16 << 10), "16 KB");
    EXPECT_EQ(parlavox::files::sizeInWords(1000), "1000 bytes");
    EXPECT_EQ(parlavox::files::errorText(ENOSPC), "the disk is full");
}

} // namespace
