#include "lib_base/dmlinux/local_disk.h"
#include "tests/lib_base/dmlinux/disk_fixture.h"

namespace {

namespace fs = std::filesystem;
using WholeFiles = DiskTest;

constexpr time_t kSomeTime = 1'000'000'000;

TEST_F(WholeFiles, RenamingAndErasing)
{
    dir.write("sub/old", "text");
    EXPECT_EQ(disk.FileRename("SUB\\OLD", "sub\\New", true, false), 0);
    EXPECT_EQ(dir.read("sub/New"), "text");
    EXPECT_EQ(disk.FileRename("sub/old", "other", false, false), -1);
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);

    EXPECT_EQ(disk.FileErase("sub", false), -1);
    EXPECT_EQ(disk.GetLastError(), FileError::IsDirectory);
    EXPECT_EQ(disk.FileErase("sub\\New", false), 0);
    EXPECT_EQ(disk.GetLastError(), FileError::None);
    EXPECT_FALSE(dir.has("sub/New"));
}

TEST_F(WholeFiles, Existence)
{
    fs::create_symlink("nowhere", "dangling");
    dir.write("Back\\slash", "");
    tString exact = "Back\\slash";
    EXPECT_FALSE(disk.FileExists(exact, 0, false));
    exact.SetKeepCase(true);
    EXPECT_TRUE(disk.FileExists(exact, 0, true));
    EXPECT_TRUE(disk.FileExists("DANGLING", 0, true));
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);
}

TEST_F(WholeFiles, ACopyHasTheContentsTimeAndPermissionsOfTheFileItself)
{
    const std::string contents = std::string(2499, 'x') + 'y';
    dir.write("source", contents);
    ASSERT_TRUE(disk.ChangeMode("source", 0640));
    ASSERT_TRUE(disk.SetFileTime("source", &kSomeTime));
    fs::create_symlink("source", "link");

    for (const char* from : {"source", "link"}) {
        dir.write("copy", contents + "and more");
        EXPECT_TRUE(disk.FileCopy(from, "copy"));
        EXPECT_EQ(dir.read("copy"), contents);
        EXPECT_EQ(fs::status("copy").permissions(), fs::perms{0640});
        time_t time = 0;
        EXPECT_TRUE(disk.GetFileTime(kNoHandle, &time, "copy", false));
        EXPECT_EQ(time, kSomeTime);
    }
}

TEST_F(WholeFiles, ACopyOntoItselfOrFromNowhereHarmsNothing)
{
    dir.write("f", "whole");
    fs::create_symlink("f", "soft");
    fs::create_hard_link("f", "hard");
    const std::pair<const char*, const char*> copies[] = {
        {"f", "f"}, {"./f", "f"}, {"soft", "f"}, {"hard", "f"}, {"missing", "f"}, {"f", "soft"},
    };
    for (const auto& [from, to] : copies) {
        EXPECT_FALSE(disk.FileCopy(from, to)) << from << " to " << to;
        EXPECT_NE(disk.GetLastError(), FileError::None);
        EXPECT_EQ(dir.read("f"), "whole");
    }
}

TEST_F(WholeFiles, ACopyThatDoesNotFitFails)
{
    // The small file fails only when the target is closed.
    for (const size_t size : {10, 100'000}) {
        dir.write("source", std::string(size, 'x'));
        EXPECT_FALSE(withLimit(RLIMIT_FSIZE, 5, [&] { return disk.FileCopy("source", "copy"); }));
        EXPECT_EQ(disk.GetLastError(), hostToFE(EFBIG, "", 0));
    }
}

TEST_F(WholeFiles, ClosingDoesNotHideAFailureToGetTheTime)
{
    struct Saboteur : tDiskManLocalAbs {
        using tDiskManLocalAbs::FileOpen;
        using tDiskManLocalAbs::tDiskManLocalAbs;

        // The descriptor is dead from the open until just before the close.
        int FileOpen(const char* path, int, int, int, bool, bool) override
        {
            const int handle = tDiskManLocalAbs::FileOpen(path, 0, 0, 0, false, false);
            ::close(GetDescriptor(handle));
            return handle;
        }
        bool FileClose(int handle) override
        {
            ::dup2(STDERR_FILENO, GetDescriptor(handle));
            return tDiskManLocalAbs::FileClose(handle);
        }
    } manager("", "");

    dir.write("f", "");
    time_t time = 0;
    EXPECT_FALSE(manager.GetFileTime(kNoHandle, &time, "f", false));
    EXPECT_EQ(manager.GetLastError(), FileError::BadDescriptor);
    EXPECT_EQ(manager.GetDescriptor(1), -1);
}

} // namespace
