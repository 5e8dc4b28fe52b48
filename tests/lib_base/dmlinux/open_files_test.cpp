/*
 * Checks how files are opened, locked, replaced, read, written and closed through handles. The
 * program defines its own fsync, flock and unlink, which pass the call on to the kernel but let a
 * test inject a failure or run a step at an exact moment, as a rival process might. The fixture
 * supplies a fresh working directory and a manager; a second manager or a bare descriptor plays
 * the rival. The read-only mode is decided once per process, so its tests run in child processes.
 */
#include "lib_base/files/descriptor.h"
#include "lib_base/text/format.h"
#include "tests/lib_base/dmlinux/disk_fixture.h"
#include "tests/support/assertions.h"
#include "tests/support/deadline.h"

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Counts the calls of fsync, failed ones included. While syncError is not 0, the calls fail with
// it as errno and do not reach the disk.
int syncCount = 0;
int syncError = 0;

// Done just before the next lock is taken, once: what another process might do at that moment.
std::function<void()> beforeNextLock;

// The same for the moments just before and just after the next unlink.
std::function<void()> beforeNextUnlink;
std::function<void()> afterNextUnlink;

} // namespace

// Takes the place of the C library's fsync in this program: no healthy disk fails on request.
extern "C" int fsync(int descriptor)
{
    ++syncCount;
    if (syncError == 0)
        return static_cast<int>(syscall(SYS_fsync, descriptor));
    errno = syncError;
    return -1;
}

extern "C" int flock(int descriptor, int operation)
{
    // The hook is emptied before it runs, so a step that takes a lock itself does not set it off
    // again. The call below goes straight to the kernel, because calling flock by name would come
    // back here.
    if (beforeNextLock)
        std::exchange(beforeNextLock, nullptr)();
    return static_cast<int>(syscall(SYS_flock, descriptor, operation));
}

extern "C" int unlink(const char* path)
{
    if (beforeNextUnlink)
        std::exchange(beforeNextUnlink, nullptr)();
    // Without flags, unlinkat does what unlink does, also on architectures whose kernel has no
    // unlink call.
    const int result = static_cast<int>(syscall(SYS_unlinkat, AT_FDCWD, path, 0));
    // The step that follows may make system calls of its own; the caller must still see the error
    // of this one.
    const int error = errno;
    if (afterNextUnlink)
        std::exchange(afterNextUnlink, nullptr)();
    errno = error;
    return result;
}

namespace {

using OpenFiles = DiskTest;

// Every name below the directory, with what it is, its mode, its time and its bytes.
std::string described(const TempDir& dir)
{
    std::string text;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        struct stat status {};
        // Looks at a link itself, not at its target. The mode includes the type of the file, so a
        // link replaced by a regular file shows up as a change.
        lstat(entry.path().c_str(), &status);
        text += formatText("%s %o %ld ", entry.path().c_str(), status.st_mode,
                           static_cast<long>(status.st_mtime));
        // Other kinds have no bytes of their own to read: a link would lead to its target.
        if (S_ISREG(status.st_mode))
            text += readFile(entry.path());
        text += '\n';
    }
    return text;
}

int makeAnew(tDiskManLocal& disk, const char* path)
{
    return disk.FileOpen(path, OpenMode::Create | OpenMode::Fresh, 0, 0, false, false);
}

// Runs `action` in a process with ZAPHE_READONLY set to `value`, and what it prints on the
// standard error.
template <typename Action>
[[noreturn]] void runWithReadOnlySetTo(const char* value, Action action)
{
    // The variable must be set before the action opens its first file. Death tests match what the
    // child writes to the standard error, so the standard output is sent there, after a flush that
    // keeps earlier text out of it. Leaving through exit writes out what is still buffered.
    setenv("ZAPHE_READONLY", value, 1);
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    action();
    std::exit(0);
}

TEST_F(OpenFiles, TheLowestFreeHandleIsGivenOut)
{
    dir.write("sub/f", "");
    EXPECT_EQ(open("sub/f"), 1);
    EXPECT_EQ(open("sub/f"), 2);
    EXPECT_TRUE(disk.FileClose(1));
    EXPECT_EQ(disk.GetHandleName(1).view(), "");
    // Handles 1 and 2 were given out and 1 was closed, so 1 comes back before 3 is used. The name
    // is kept with slashes, whichever way it was asked for.
    EXPECT_EQ(open("sub\\f"), 1);
    EXPECT_EQ(disk.GetHandleName(1).view(), "sub/f");
    EXPECT_EQ(open("sub/f"), 3);
}

TEST_F(OpenFiles, AClosedHandleFailsAndAForeignOneThrows)
{
    const int closed = disk.FileCreate("f", 0, 0, false);
    disk.FileClose(closed);
    char buffer[4];
    tString text;
    EXPECT_EQ(disk.GetDescriptor(closed), -1);
    EXPECT_EQ(disk.FileRead(closed, buffer, 4), -1);
    EXPECT_EQ(disk.FileReadString(closed, text, 4), -1);
    EXPECT_EQ(disk.FileWriteStr(closed, "x"), -1);
    EXPECT_EQ(disk.FileSize(closed), -1);
    // The 64-bit size answers 0 without an error, so a caller cannot tell a closed handle from an
    // empty file by it.
    EXPECT_EQ(disk.FileSize64(closed), 0);
    EXPECT_EQ(disk.GetLastError(), FileError::None);
    EXPECT_EQ(disk.FileReadLine(closed, buffer, 4), 0);
    EXPECT_EQ(disk.GetLastError(), FileError::Undefined);

    testing::internal::CaptureStdout();
    // None of these was given out: the one file opened here got the lowest handle, and closed + 1
    // lies just past it. Using one throws, but closing one is accepted.
    for (const int foreign : {-3, 0, closed + 1}) {
        EXPECT_EQ(assertionOf([&] { disk.FileTell(foreign); }), "invalid handle used");
        EXPECT_TRUE(disk.FileClose(foreign));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(assertionOf([&] { disk.GetHandleName(0); }), "");
    EXPECT_EQ(disk.GetHandleName(closed + 1).view(), "");
}

TEST_F(OpenFiles, OnlyAPlainOpenThatAsksForItIsReadOnly)
{
    dir.write("f", "");
    const auto accessOf = [&](int handle) {
        // Asks the system for the access mode really in force, leaving out the other status flags.
        return fcntl(disk.GetDescriptor(handle), F_GETFL) & O_ACCMODE;
    };
    EXPECT_EQ(accessOf(open("f")), O_RDWR);
    // The request for read-only counts with the default mode alone; asking for writing overrides
    // it.
    EXPECT_EQ(accessOf(open("f", OpenMode::Default, true)), O_RDONLY);
    EXPECT_EQ(accessOf(open("f", OpenMode::Write, true)), O_RDWR);
    EXPECT_EQ(accessOf(open("f", OpenMode::ReadWrite, true)), O_RDWR);
    // Handle 1 is the first open above. The flag keeps the descriptor from passing to a program
    // that this process starts.
    EXPECT_EQ(fcntl(disk.GetDescriptor(1), F_GETFD), FD_CLOEXEC);

    EXPECT_EQ(open("missing"), kNoHandle);
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);
}

TEST_F(OpenFiles, LocksRefuseAtOnceAndProtectTheContents)
{
    dir.write("f", "contents");
    const int reader = open("f");
    // A plain open shares its lock with others, while these two modes need the file to themselves.
    for (const int mode : {OpenMode::Create, OpenMode::Exclusive}) {
        EXPECT_EQ(open("f", mode), kNoHandle);
        EXPECT_EQ(disk.GetLastError(), FileError::Locked);
    }
    EXPECT_EQ(disk.FileErase("f", false), -1);
    EXPECT_EQ(disk.GetLastError(), FileError::Locked);
    // Creation empties a file, so it has to hold the lock first: emptying before the refusal would
    // have lost the reader's contents.
    EXPECT_EQ(dir.read("f"), "contents");

    disk.FileClose(reader);
    EXPECT_EQ(disk.FileSize(disk.FileCreate("f", 0, 0, false)), 0);
    // The created file is still open under its exclusive lock, so even a plain open is refused.
    EXPECT_EQ(open("f"), kNoHandle);
}

TEST_F(OpenFiles, OpeningNeverWaits)
{
    const Deadline deadline;
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    // A blocking open of a pipe for reading would wait for a writer, and here none comes. The open
    // must therefore not block, but the handle must not stay in that mode afterwards. With no
    // writer, the read reports the end of the file at once.
    const int handle = open("fifo", OpenMode::Default, true);
    ASSERT_NE(handle, kNoHandle);
    EXPECT_EQ(fcntl(disk.GetDescriptor(handle), F_GETFL) & O_NONBLOCK, 0);
    char byte;
    EXPECT_EQ(disk.FileRead(handle, &byte, 1), 0);
}

TEST_F(OpenFiles, AFreshFileTakesThePlaceOfWhatStoodAtItsName)
{
    const TempDir outside;
    const std::string theirs = outside.write("theirs", "theirs");
    fs::create_symlink(theirs, "link");
    fs::create_symlink(outside.path("none"), "dangling");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::permissions(dir.write("old", "old"), fs::perms::owner_read);

    // Each name has to end up as a new regular file. Writing through "link" would change the file
    // outside, writing through "dangling" would create one there, and "old" cannot be opened for
    // writing by its ordinary owner, though its name can be replaced.
    for (const char* name : {"link", "dangling", "fifo", "old", "new"}) {
        const int handle = open(name, OpenMode::Create | OpenMode::Fresh);
        ASSERT_NE(handle, kNoHandle) << name;
        EXPECT_EQ(disk.FileWriteStr(handle, "mine"), 4);
        EXPECT_TRUE(disk.FileClose(handle));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name;
        EXPECT_EQ(dir.read(name), "mine") << name;
    }
    EXPECT_EQ(readFile(theirs), "theirs");
    EXPECT_FALSE(outside.has("none"));

    fs::create_directory("folder");
    // A directory is not replaced, even an empty one.
    EXPECT_EQ(open("folder", OpenMode::Create | OpenMode::Fresh), kNoHandle);
    EXPECT_EQ(disk.GetLastError(), FileError::IsDirectory);
}

TEST_F(OpenFiles, AFreshFileNeverTakesThePlaceOfAFileThatSomeoneHolds)
{
    for (const int lock : {LOCK_SH, LOCK_EX}) {
        dir.write("held", "theirs");
        // The bytes alone would not reveal a new file with equal contents, so the inode is
        // compared too.
        const ino_t before = inodeOf("held");
        Descriptor holder;
        ASSERT_TRUE(holder.reset(::open("held", O_RDONLY | O_CLOEXEC)));
        // Locks of this kind belong to the open file, not to the process, so two separate opens in
        // this one process conflict as two processes would.
        ASSERT_EQ(flock(holder.get(), lock), 0);
        EXPECT_EQ(open("held", OpenMode::Create | OpenMode::Fresh), kNoHandle);
        EXPECT_EQ(disk.GetLastError(), FileError::Locked);
        EXPECT_EQ(dir.read("held"), "theirs");
        EXPECT_EQ(inodeOf("held"), before);

        holder.close();
        EXPECT_TRUE(disk.FileClose(open("held", OpenMode::Create | OpenMode::Fresh)));
        EXPECT_EQ(dir.read("held"), "");
    }
}

// The old file at the name stays locked until it is gone: a run that found it unlocked could take
// it for a file of its own, and read what the name holds next.
TEST_F(OpenFiles, AFreshFileKeepsTheOldOneLockedUntilItIsGone)
{
    dir.write("name", "old");
    tDiskManLocal another;
    int theirs = 0;
    beforeNextUnlink = [&] {
        // The rival asks just to read, which a shared lock would allow; being refused shows that
        // the old file is locked exclusively at this moment.
        theirs = another.FileOpen("name", OpenMode::Default, 0, 0, false, true);
    };
    EXPECT_NE(open("name", OpenMode::Create | OpenMode::Fresh), kNoHandle);
    EXPECT_EQ(theirs, kNoHandle);
    EXPECT_EQ(another.GetLastError(), FileError::Locked);
}

// Another run may take the name at any moment between looking at what stands there and locking
// the new file: it may put its own in place of the old file, at the name just cleared, or in place
// of the one just made. It may also leave a link there to the very file that stood at the name,
// which leads wherever they like later. Whichever it is, the name stays as they left it.
TEST_F(OpenFiles, AFreshFileLeavesTheNameToARunThatTookItMeanwhile)
{
    // The rename puts a different file at the name in one step, so the name is not free in
    // between.
    const auto putTheirs = [] {
        writeFile("theirs", "theirs");
        fs::rename("theirs", "name");
    };
    // The link leads to the very file that stood there, so a check that follows links would find
    // the same inode and miss the change.
    const auto linkInItsPlace = [] {
        fs::rename("name", "moved");
        fs::create_symlink("moved", "name");
    };
    // One moment at which a rival steps in. The hook refers to one of the variables above, so
    // setting it through a constant Gap still arms the replaced system call.
    struct Gap {
        const char* moment;
        bool oldFile;
        std::function<void()>& hook;
        std::function<void()> step;
    };
    const Gap gaps[] = {
        {"before the old file is locked", true, beforeNextLock, putTheirs},
        {"before the old file is locked, a link", true, beforeNextLock, linkInItsPlace},
        {"once the old file is gone", true, afterNextUnlink, putTheirs},
        {"before the new file is locked", false, beforeNextLock, putTheirs},
        {"before the new file is locked, a link", false, beforeNextLock, linkInItsPlace},
    };
    for (const Gap& gap : gaps) {
        // This decides what the first lock is taken on: the old file if there is one, otherwise
        // the file just made. The same hook so reaches two different moments.
        if (gap.oldFile)
            dir.write("name", "old");
        ino_t theirs = 0;
        std::string theirBytes;
        gap.hook = [&] {
            gap.step();
            // Noted after the rival's step, to compare with what stands at the name once the
            // creation has given up.
            theirs = inodeOf("name");
            theirBytes = dir.read("name");
        };
        EXPECT_EQ(open("name", OpenMode::Create | OpenMode::Fresh), kNoHandle) << gap.moment;
        EXPECT_FALSE(gap.hook) << gap.moment; // the creation came to that moment
        EXPECT_EQ(disk.GetLastError(), FileError::Locked) << gap.moment;
        EXPECT_EQ(inodeOf("name"), theirs) << gap.moment;
        EXPECT_EQ(dir.read("name"), theirBytes) << gap.moment;
        // The next round needs a free name. Removing "moved" does no harm in the rounds that made
        // none.
        fs::remove("name");
        fs::remove("moved");
    }
}

TEST_F(OpenFiles, AMissingNameIsSoughtInAnyCase)
{
    dir.write("dir/README.txt", "");
    dir.write("dir/.Hidden", "");
    dir.write("Bare", "");
    // The path is first lowered to dir/readme.txt, which does not exist, and the search then finds
    // README.txt. The handle reports the name as it is on the disk.
    const int handle = disk.FileOpen("Dir/Readme.TXT", 0, 0, 0, true, false);
    EXPECT_EQ(disk.GetHandleName(handle).view(), "dir/README.txt");
    EXPECT_NE(open("dir/.hidden"), kNoHandle);
    // Without lowering, the folder "Dir" does not match, as the search covers just the last part
    // of a path. A name without a folder, as in the next line, is not searched for at all.
    EXPECT_EQ(open("Dir/Readme.TXT"), kNoHandle);
    EXPECT_EQ(open("bare"), kNoHandle);
}

TEST(OpenFilesDeathTest, TheEnvironmentMakesAProcessReadOnly)
{
    // The switch is read once, so this needs a process that has opened nothing yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto tryToWrite = [] {
        const TempDir dir;
        tDiskManLocal disk;
        const int handle = disk.FileCreate(dir.write("old", "kept").c_str(), 0, 0, false);
        const int written = disk.FileWriteStr(handle, "x");
        const int created = disk.FileCreate(dir.path("new").c_str(), 0, 0, false);
        const std::string other = dir.write("other", "kept too");
        disk.FileOpen(other.c_str(), OpenMode::Create | OpenMode::Fresh, 0, 0, false, false);
        ConsolePrint("%d %d %s %s", written, created, dir.read("old").c_str(),
                     dir.read("other").c_str());
    };
    EXPECT_EXIT(runWithReadOnlySetTo("1", tryToWrite), testing::ExitedWithCode(0),
                testing::Eq("\n#### ZAPHE Read Only\n-1 -1 kept kept too"));
    // A value of "11" does not turn the mode on. The old file gets handle 1 and takes one byte,
    // the new one gets handle 2, and the fresh creation leaves the other file empty, hence the
    // blank at the end.
    EXPECT_EXIT(runWithReadOnlySetTo("11", tryToWrite), testing::ExitedWithCode(0),
                testing::Eq("1 2 x "));
}

// Everything that would change the disk fails as the creation of a missing file does in this
// mode, and leaves every name, byte, mode and time as it was.
TEST(OpenFilesDeathTest, AReadOnlyProcessChangesNothingOnTheDisk)
{
    // In this style the child starts the test program afresh, so the switch has not been read
    // there yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Operation = std::function<bool(tDiskManLocal&)>; // whether it said that it failed
    // A time long past, so that setting it would show in the description of the file.
    const FileTime time = 1000000;
    tString answer;
    const std::pair<const char*, Operation> operations[] = {
        {"erase", [](auto& disk) { return disk.FileErase("file", false) == -1; }},
        {"rename", [](auto& disk) { return disk.FileRename("file", "new", false, false) == -1; }},
        {"make anew", [](auto& disk) { return makeAnew(disk, "file") == kNoHandle; }},
        {"make anew at a link", [](auto& disk) { return makeAnew(disk, "link") == kNoHandle; }},
        {"make anew at a free name", [](auto& disk) { return makeAnew(disk, "new") == kNoHandle; }},
        {"copy", [](auto& disk) { return !disk.FileCopy("file", "new"); }},
        {"change mode", [](auto& disk) { return !disk.ChangeMode("file", 0); }},
        {"set time", [&](auto& disk) { return !disk.SetFileTime("file", &time); }},
        {"make folder",
         [](auto& disk) { return disk.MakeDir("new", false) == MakeDirResult::Refused; }},
        {"remove folder", [](auto& disk) { return disk.RemoveDir("empty") == -1; }},
        {"remove tree", [](auto& disk) { return !disk.RemoveTree("folder", 0, false); }},
        {"find the temporary folder", [&](auto& disk) { return disk.GetTempDir(answer) == 0; }},
        {"name a temporary", [&](auto& disk) { return !disk.TempFile(".", "ab", 0, answer); }},
    };
    const auto tryEach = [&] {
        tDiskManLocal disk;
        for (const auto& [name, operation] : operations) {
            // Each operation gets a new directory with the same contents, so a change made by one
            // cannot hide or cause a failure in the next.
            const TempDir dir;
            const WorkingDirectory inside(dir.path());
            dir.write("file", "kept");
            dir.write("folder/inside", "kept too");
            fs::create_directory("empty");
            fs::create_symlink("file", "link");
            const std::string before = described(dir);
            // Both signs of failure are needed: the answer of the call and the error it leaves.
            // Success prints nothing, so the expected output is the notice alone, and a name in it
            // tells which operation went wrong.
            if (!operation(disk) || disk.GetLastError() != FileError::NotFound)
                ConsolePrint("%s did not fail; ", name);
            if (described(dir) != before)
                ConsolePrint("%s changed the disk; ", name);
        }
    };
    EXPECT_EXIT(runWithReadOnlySetTo("1", tryEach), testing::ExitedWithCode(0),
                testing::Eq("\n#### ZAPHE Read Only\n"));
}

TEST_F(OpenFiles, ClosingFlushesWhatWasWrittenAndReportsFailure)
{
    dir.write("f", "text");
    const int reader = open("f");
    const int writer = open("f");
    char byte;
    EXPECT_EQ(disk.FileRead(reader, &byte, 1), 1);
    EXPECT_EQ(disk.FileWriteStr(writer, "abc"), 3);

    // Both handles are on the same file, but just one has written. Closing the reader must not
    // cost a flush.
    syncCount = 0;
    EXPECT_TRUE(disk.FileClose(reader));
    EXPECT_EQ(syncCount, 0);
    {
        const ScopedValue failing(syncError, EIO);
        EXPECT_FALSE(disk.FileClose(writer));
    }
    EXPECT_STREQ(disk.GetErrorText(disk.GetLastError()), "Unix : I/O error.");
    // The handle is given up even though the flush failed, so closing again is no way to retry.
    EXPECT_EQ(disk.GetDescriptor(writer), -1);

    // A device such as this one does not support fsync and the kernel refuses it, which must not
    // count as lost data.
    const int device = open("/dev/null", OpenMode::Write);
    EXPECT_EQ(disk.FileWriteStr(device, "abc"), 3);
    EXPECT_TRUE(disk.FileClose(device));
}

TEST_F(OpenFiles, ReadingLines)
{
    dir.write("f", "\nab\r\ntoo long\ncd");
    const int handle = open("f");
    char line[6];
    const std::pair<int, const char*> expected[] = {{1, ""},    {4, "ab"}, {5, "too l"},
                                                    {4, "ong"}, {2, "cd"}, {0, ""}};
    for (const auto& [consumed, text] : expected) {
        EXPECT_EQ(disk.FileReadLine(handle, line, sizeof(line)), consumed);
        EXPECT_STREQ(line, text);
    }
    EXPECT_EQ(assertionOf([&] { disk.FileReadLine(handle, line, 0); }),
              "FileReadLine : invalid buffer size");
}

TEST_F(OpenFiles, ReadingIntoAString)
{
    // The length is given because the text contains a zero byte, where a plain C string would end.
    const std::string_view bytes("a\0cdef", 6);
    dir.write("f", bytes);
    const int handle = open("f");
    tString text = "longer than the file";
    EXPECT_EQ(disk.FileReadString(handle, text, 2), 2);
    EXPECT_EQ(text.view(), bytes.substr(0, 2));
    EXPECT_EQ(disk.FileReadString(handle, text, 100), 4);

    const tString sharer = text;
    // Reading at the end of the file is no system error and leaves errno alone, so this stale
    // value must not turn up as the last error.
    errno = EACCES;
    EXPECT_EQ(disk.FileReadString(handle, text, 1), 0);
    EXPECT_EQ(disk.GetLastError(), FileError::Undefined);
    EXPECT_EQ(disk.FileReadString(handle, text, -5), -1);
    // The size is refused before the string is touched: the text still holds the four bytes of the
    // last successful read.
    EXPECT_EQ(assertionOf([&] { disk.FileReadString64(handle, text, INT64_MAX); }),
              "String size overflow!");
    EXPECT_EQ(text.view(), "cdef");
}

TEST_F(OpenFiles, SizesLeaveThePositionAloneAndAreNeverCut)
{
    const std::string path = dir.write("f", std::string(5000, 'x'));
    const int handle = open("f");
    // 4900 back from the end of 5000 bytes is position 100, which the size queries below must
    // leave in place.
    EXPECT_EQ(disk.FileSeek(handle, -4900, SEEK_END), 100);
    EXPECT_EQ(disk.FileSize(handle), 5000);
    EXPECT_EQ(disk.FileSeek(handle, -1, SEEK_SET), -1);
    EXPECT_EQ(disk.GetLastError(), FileError::InvalidArgument);

    // Cut to 32 bits this would be 10, a believable but wrong size. The int functions have to fail
    // with -1 instead, while the 64-bit ones give the full value.
    constexpr int64_t kHuge = (int64_t{1} << 32) + 10;
    std::filesystem::resize_file(path, kHuge);
    EXPECT_EQ(disk.FileSize(handle), -1);
    EXPECT_NE(disk.GetLastError(), FileError::None);
    EXPECT_EQ(disk.FileSize64(handle), kHuge);
    EXPECT_EQ(disk.FileTell(handle), 100);
    EXPECT_EQ(disk.FileSeek64(handle, 0, SEEK_END), kHuge);
    // The position is now the huge size itself, which an int cannot hold.
    EXPECT_EQ(disk.FileTell(handle), -1);
}

} // namespace
