#include "ResourcePaths.h"

#include <gtest/gtest.h>

using parlavox::resourcesFolderFor;

TEST(ResourcePaths, ResourcesLieBesideTheExecutablesFolder)
{
    EXPECT_EQ(resourcesFolderFor(QStringLiteral("/opt/parlavox/bin")), QStringLiteral("/opt/parlavox/resources"));
    EXPECT_EQ(resourcesFolderFor(QStringLiteral("/a b/c d/bin/")), QStringLiteral("/a b/c d/resources"));
}

TEST(ResourcePaths, TestBinariesFindTheBuildTreesResources)
{
    // Test programs live in build/tests, a sibling of build/bin, so both reach build/resources.
    EXPECT_EQ(parlavox::resourcesFolder(), QStringLiteral(PARLAVOX_RESOURCES_DIR));
}
