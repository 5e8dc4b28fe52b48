#include "tests/lib_base/dmlinux/disk_fixture.h"

namespace {

class DiskPaths : public DiskTest {
protected:
    DiskPaths() { std::filesystem::create_directories("root/a/b"); }

    std::string afterEntering(const char* path)
    {
        return disk.ChangeDir(path, false) == 0 ? disk.GetCurrentDir() : "refused";
    }

    std::string localPath(const char* path)
    {
        tString local = "stale";
        disk.ToLocalPath(path, local, 0, false);
        return local.c_str();
    }
};

TEST_F(DiskPaths, TheCurrentDirectoryIsOnlyARecord)
{
    const std::string a = dir.path("root/a");
    EXPECT_STREQ(disk.GetCurrentDir(), "");
    EXPECT_EQ(afterEntering(""), "refused");
    EXPECT_EQ(afterEntering(a.c_str()), a);
    EXPECT_EQ(afterEntering("missing"), "refused");
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);
    EXPECT_EQ(afterEntering("b"), a + "/b");
    EXPECT_EQ(afterEntering(".."), a);
    EXPECT_EQ(afterEntering("..\\a"), a + "/../a");

    EXPECT_TRUE(disk.FileExists("root", 0, false));
    EXPECT_FALSE(disk.FileExists("b", 0, false));
}

TEST_F(DiskPaths, GoingUpEndsAtTheTop)
{
    EXPECT_EQ(afterEntering(".."), "/");
    EXPECT_EQ(afterEntering("dev"), "/dev");
    EXPECT_EQ(afterEntering(".."), "/");

    // "/a" is no longer than the root's own name, and that counts as the top.
    ASSERT_TRUE(disk.SetRoot("root", false));
    EXPECT_EQ(afterEntering("/a/b"), "/a/b");
    EXPECT_EQ(afterEntering(".."), "/");
}

TEST_F(DiskPaths, ARootMustBeADirectory)
{
    tDiskManLocal rooted("A", "ROOT\\");
    dir.write("file", "");
    EXPECT_FALSE(rooted.SetRoot("file", false));
    EXPECT_EQ(rooted.GetLastError(), FileError::None);
    EXPECT_TRUE(rooted.SetRoot("Root", false));
    EXPECT_STREQ(rooted.GetRootDir(), "root");
    EXPECT_STREQ(rooted.GetCurrentDir(), "/a");
}

TEST_F(DiskPaths, LocalPaths)
{
    EXPECT_EQ(localPath("  Dir\\File "), "Dir/File");

    ASSERT_TRUE(disk.SetRoot("root", false));
    ASSERT_EQ(afterEntering("a"), "/a");
    EXPECT_EQ(localPath("file"), "root/a/file");
    EXPECT_EQ(localPath("sub/file"), "root/sub/file");
    EXPECT_EQ(localPath("/file"), "root/file");
    EXPECT_EQ(localPath("serverlpt5"), "root/a/serverlpt5");
    for (const char* kept :
         {"ROOT/file", "serverlpt2", "servercom4", "lpt1", "c:/x", "//host/x", ""})
        EXPECT_EQ(localPath(kept), kept);
}

TEST_F(DiskPaths, AbsoluteAndCleanPaths)
{
    ASSERT_TRUE(disk.SetRoot("root", false));
    ASSERT_EQ(afterEntering("/a/"), "/a/");
    tString path;
    disk.AbsolutePath(path, "/f");
    EXPECT_EQ(path.view(), "/a/f");
    disk.AbsolutePath(path, "f");
    EXPECT_EQ(path.view(), "f");

    path = R"(a//\/\/b\/c)";
    disk.CleanPath(path);
    EXPECT_EQ(path.view(), R"(ab\/c)");
}

} // namespace
