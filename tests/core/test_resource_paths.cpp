/*
 * Checks which resources folder the lookup picks, given an executable's folder and an
 * $XDG_DATA_DIRS-style list, on folder trees built inside a fresh temporary root. Each Layout is
 * one case of a parameterized test: its folders are created, every "ROOT" in its data folders
 * becomes the temporary path, and the result is compared with the cleaned expected path. Separate
 * tests cover a plain file where a folder is looked for, the candidate list when no usable data
 * folder is given, and the folder the test programs themselves resolve to.
 */
#include "ResourcePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using parlavox::findResourcesFolder;
using parlavox::resourcesFolderCandidates;

namespace {

// One layout of folders on disk, relative to a fresh temporary root. `dataDirs` is $XDG_DATA_DIRS
// with "ROOT" standing for that root; `expected` is the folder the program must read from.
struct Layout
{
    // Also the generated test name, so it may hold only letters, digits and underscores.
    const char *name;
    // Created before the lookup even when no case folder lies beneath it.
    const char *executableDir;
    // Every entry is created, in order, before the lookup; the list may be empty.
    std::vector<const char *> folders;
    const char *dataDirs;
    const char *expected;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
std::ostream &operator<<(std::ostream &out, const Layout &layout)
{
    return out << layout.name;
}

class ResourcesLookup : public testing::TestWithParam<Layout>
{
};

TEST_P(ResourcesLookup, FindsTheFolderThatHoldsTheResources)
{
    const Layout &layout = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString rootPath = root.path();
    ASSERT_TRUE(QDir().mkpath(root.filePath(QString::fromUtf8(layout.executableDir))));
    for (const char *folder : layout.folders)
        ASSERT_TRUE(QDir().mkpath(root.filePath(QString::fromUtf8(folder))));

    QString dataDirs = QString::fromUtf8(layout.dataDirs);
    // Every occurrence is replaced, so "ROOT/missing:ROOT/first" becomes two absolute paths.
    dataDirs.replace(QStringLiteral("ROOT"), rootPath);
    const QString found = findResourcesFolder(root.filePath(QString::fromUtf8(layout.executableDir)), dataDirs);

    // The expected path is cleaned so that separators doubled by filePath do not make equal
    // folders compare unequal.
    EXPECT_EQ(found, QDir::cleanPath(root.filePath(QString::fromUtf8(layout.expected))));
}

// For example, in data_dirs_in_their_order ROOT/missing holds no parlavox, so ROOT/first/parlavox
// wins over ROOT/second/parlavox; in nothing_there_names_the_build_tree nothing exists, and the
// answer is still the build-tree candidate x/resources.
INSTANTIATE_TEST_SUITE_P(Layouts, ResourcesLookup, testing::Values(
    Layout{"build_tree", "build/bin", {"build/resources"}, "", "build/resources"},
    Layout{"test_programs_beside_bin", "build/tests", {"build/resources"}, "", "build/resources"},
    Layout{"installed_under_usr", "usr/bin", {"usr/share/parlavox"}, "", "usr/share/parlavox"},
    Layout{"installed_in_a_staging_root", "stage/usr/bin", {"stage/usr/share/parlavox", "usr/share/parlavox"},
           "ROOT/usr/share", "stage/usr/share/parlavox"},
    Layout{"build_tree_wins_over_share", "p/bin", {"p/resources", "p/share/parlavox"}, "", "p/resources"},
    Layout{"prefix_beside_wins_over_data_dirs", "opt/pv/bin", {"opt/pv/share/parlavox", "xdg/parlavox"},
           "ROOT/xdg", "opt/pv/share/parlavox"},
    Layout{"data_dirs_in_their_order", "loose/bin", {"first/parlavox", "second/parlavox"},
           "ROOT/missing:ROOT/first:ROOT/second", "first/parlavox"},
    Layout{"later_data_dir_when_the_first_lacks_it", "loose/bin", {"first", "second/parlavox"},
           "ROOT/first:ROOT/second", "second/parlavox"},
    Layout{"nothing_there_names_the_build_tree", "x/bin", {}, "ROOT/none", "x/resources"},
    Layout{"blanks_and_shell_characters", "My Programs/it's $HOME & co/bin",
           {"My Programs/it's $HOME & co/share/parlavox"}, "", "My Programs/it's $HOME & co/share/parlavox"}),
    [](const testing::TestParamInfo<Layout> &info) { return std::string(info.param.name); });

// A plain file named usr/resources must not count as the build-tree folder; the lookup has to go
// on to usr/share/parlavox.
TEST(ResourcesLookup, AFileInPlaceOfAFolderIsSkipped)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/bin"))));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/share/parlavox"))));
    QFile stray(root.filePath(QStringLiteral("usr/resources")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    EXPECT_EQ(findResourcesFolder(root.filePath(QStringLiteral("usr/bin")), QString()),
              root.filePath(QStringLiteral("usr/share/parlavox")));
}

TEST(ResourcesLookup, StandardDataFoldersStandInForAnEmptyList)
{
    // An empty list, a bare separator and a list with only a relative entry all give the same four
    // candidates. The trailing slash of "/opt/pv/bin/" still leaves /opt/pv as the prefix.
    for (const QString &dataDirs : {QString(), QStringLiteral(":"), QStringLiteral("relative/only")}) {
        const QStringList candidates = resourcesFolderCandidates(QStringLiteral("/opt/pv/bin/"), dataDirs);
        EXPECT_EQ(candidates, (QStringList{QStringLiteral("/opt/pv/resources"), QStringLiteral("/opt/pv/share/parlavox"),
                                           QStringLiteral("/usr/local/share/parlavox"), QStringLiteral("/usr/share/parlavox")}))
            << dataDirs.toStdString();
    }
}

// PARLAVOX_RESOURCES_DIR is a compile-time macro holding the build tree's resources path.
TEST(ResourcesLookup, TestProgramsFindTheBuildTreesResources)
{
    // Test programs live in build/tests, a sibling of build/bin, so both reach build/resources.
    EXPECT_EQ(parlavox::resourcesFolder(), QStringLiteral(PARLAVOX_RESOURCES_DIR));
}

} // namespace
