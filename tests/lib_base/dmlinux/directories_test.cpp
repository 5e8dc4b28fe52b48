/*
 * Checks the directory operations of the disk manager on a real file system: making and removing,
 * removal of whole trees, the working directory, temporary names and free space. The tests lay out
 * files with the standard library, act through the manager, then look at the disk again and at the
 * last error. Several of them change state of the whole process, such as its environment or its
 * file system identity.
 */
#include "tests/lib_base/dmlinux/disk_fixture.h"

#include <cstdlib>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Directories = DiskTest;

TEST_F(Directories, MakingAndRemoving)
{
    // Trimmed and lowered, this makes "new", which is why the next call finds the name taken.
    EXPECT_EQ(disk.MakeDir("  New ", true), 0);
    EXPECT_EQ(disk.MakeDir("new", false), 5);
    EXPECT_EQ(disk.GetLastError(), FileError::AlreadyExists);
    EXPECT_EQ(disk.MakeDir("missing/new", false), 3);
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);

    EXPECT_EQ(disk.MakeDir("new\\inner", false), 0);
    EXPECT_EQ(disk.RemoveDir("new"), -1);
    EXPECT_EQ(disk.GetLastError(), FileError::DirectoryNotEmpty);
    EXPECT_EQ(disk.RemoveDir("new/inner"), 0);
    EXPECT_TRUE(fs::is_empty("new"));
}

TEST_F(Directories, RemoveTreeRemovesAllOfTheTreeAndNothingElse)
{
    dir.write("outside/precious", "kept");
    // The last name is a single file on Linux, backslashes and all. Read as separators, they would
    // lead from top/tree/x up three levels and down to outside/precious.
    for (const char* name : {"top/tree/File", "top/tree/.hidden", "top/tree/sub/deep/file",
                             R"(top/tree/x\..\..\..\outside\precious)"})
        dir.write(name, "");
    // Links must go as links: following one would empty or delete what lies outside the tree.
    fs::create_symlink(dir.path("outside"), "top/tree/to-directory");
    fs::create_symlink(dir.path("outside/precious"), "top/tree/to-file");
    fs::create_symlink("nowhere", "top/tree/dangling");
    fs::create_symlink(dir.path("outside"), "top/link");

    EXPECT_TRUE(disk.RemoveTree("TOP\\Tree", 0, true));
    // A trailing slash makes the system follow a link to a directory, yet here the link goes and
    // its target stays.
    EXPECT_TRUE(disk.RemoveTree("top/link/", 0, false));
    EXPECT_FALSE(disk.RemoveTree("outside/precious", 0, false));
    EXPECT_TRUE(fs::is_empty("top"));
    EXPECT_EQ(dir.read("outside/precious"), "kept");
}

TEST_F(Directories, RemoveTreeOfTheDotFindsNothingToRemove)
{
    dir.write("sub/file", "kept");
    EXPECT_TRUE(disk.RemoveTree(".", 0, false));
    EXPECT_EQ(dir.read("sub/file"), "kept");
}

TEST_F(Directories, RemoveTreeIsFalseWhenSomethingStays)
{
    dir.write("tree/file", "");
    // Root can read any directory, so it acts as somebody else meanwhile.
    constexpr uid_t kNobody = 65534;
    fs::permissions(".", fs::perms::all);
    fs::permissions("tree", fs::perms::none);
    // This changes the identity for file access alone. An ordinary user cannot switch to it, but
    // is stopped by the cleared permissions anyway.
    setfsuid(kNobody);
    EXPECT_FALSE(disk.RemoveTree("tree", 0, false));
    setfsuid(geteuid());
    fs::permissions("tree", fs::perms::owner_all);
    EXPECT_EQ(disk.GetLastError(), hostToFE(EACCES, "", 0));

    // The open handle holds a lock on the file, and that is enough to keep it and its tree.
    const int handle = open("tree/file");
    EXPECT_FALSE(disk.RemoveTree("tree", 0, false));
    EXPECT_EQ(disk.GetLastError(), FileError::Locked);
    disk.FileClose(handle);

    dir.write("tree/.a", "");
    dir.write("tree/..name", "");
    EXPECT_FALSE(disk.RemoveTree("tree", 0, false));
    // These two names stay, which makes the answer false, while the ordinary file beside them is
    // still removed.
    EXPECT_TRUE(dir.has("tree/.a") && dir.has("tree/..name"));
    EXPECT_FALSE(dir.has("tree/file"));
}

TEST_F(Directories, TheWorkingDirectoryOfTheProcess)
{
    const fs::path before = fs::current_path();
    fs::create_directory("sub");
    tString saved;
    EXPECT_TRUE(disk.ChDirSave("sub", saved));
    EXPECT_EQ(saved.view(), before.string());
    EXPECT_FALSE(disk.ChDir("missing"));
    EXPECT_EQ(fs::current_path(), before / "sub");

    // With the working directory deleted there is no path to save, so the change is refused, even
    // to a directory that exists.
    fs::remove(before / "sub");
    EXPECT_FALSE(disk.ChDirSave("/", saved));
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);
}

TEST_F(Directories, TheTemporaryDirectory)
{
    tString path;
    const auto answer = [&] {
        const int length = disk.GetTempDir(path);
        return std::to_string(length) + ' ' + path.c_str();
    };
    setenv("TMPDIR", "/var/tmp/", 1);
    // TMP is cleared so that a value from outside cannot decide the answer. TMPDIR comes before
    // TEMP, an empty value counts as unset, and the trailing slash is dropped: "/var/tmp" has 8
    // characters.
    unsetenv("TMP");
    setenv("TEMP", "/x", 1);
    EXPECT_EQ(answer(), "8 /var/tmp");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(answer(), "2 /x");
    unsetenv("TMPDIR");
    unsetenv("TEMP");
    EXPECT_EQ(answer(), "4 /tmp");
    EXPECT_TRUE(fs::is_empty("."));

    // The directory is empty, as just checked, so it can be removed from under the process. The
    // length then reports failure with 0, though the path is still filled in.
    fs::remove(dir.path());
    testing::internal::CaptureStdout();
    EXPECT_EQ(answer(), "0 /tmp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n[ERROR][SERVER] Fail to get temp name. "
              "Error description [No such file or directory]");
}

TEST_F(Directories, TemporaryNames)
{
    tString path;
    EXPECT_TRUE(disk.TempFile(".", "abc", 0, path));
    EXPECT_THAT(path.c_str(), testing::MatchesRegex(R"(\./abc[A-Za-z0-9]{6})"));
    EXPECT_TRUE(disk.TempFile(".", "abcd", 0, path));
    EXPECT_FALSE(disk.TempFile("missing", nullptr, 0, path));
    // The pattern must match the entire path, so this one has no prefix, just six characters.
    EXPECT_THAT(path.c_str(), testing::MatchesRegex(R"(\./[A-Za-z0-9]{6})"));
    EXPECT_TRUE(fs::is_empty("."));
}

TEST_F(Directories, FreeSpace)
{
    // Other processes write to the same disk, so the two readings need not be equal.
    const auto expected = static_cast<double>(fs::space(".").free);
    EXPECT_NEAR(disk.GetFreeSpace("."), expected, expected / 2);
    // Failure is -1, since 0 is a possible answer for a full disk.
    EXPECT_EQ(disk.GetFreeSpace("missing"), -1.0);
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);
}

} // namespace
