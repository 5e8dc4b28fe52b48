#include "frontend/temp_sources.h"

#include "frontend/files.h"
#include "tests/frontend/next_lock.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
using testing::HasSubstr;

namespace {

constexpr const char* kContent = "BEGINCONTENT VAR c\na\nENDCONTENT\n";

// A child process that lives as long as the object: cat, reading a pipe that only this process
// writes to. posix_spawn returns only once the child has become cat, so what it inherits is
// settled by then.
class Child {
public:
    Child()
    {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        input_.reset(ends[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        char* arguments[] = {const_cast<char*>("cat"), nullptr};
        EXPECT_EQ(posix_spawn(&id_, "/bin/cat", &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[0]);
    }
    ~Child()
    {
        input_.close();
        waitpid(id_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

private:
    Descriptor input_;
    pid_t id_ = -1;
};

class TempSources : public testing::Test {
protected:
    std::string copy(const char* source, const char* target = "copy")
    {
        Descriptor held;
        return CopySourceToTemp(disk, source, target, held).failure;
    }

    const TempDir dir;
    const WorkingDirectory inside{dir.path()};
    tDiskManLocal disk;
};

TEST_F(TempSources, OnlyWhatAConversionWroteIsErased)
{
    SourceList sources;
    for (const char* name : {"a.ZCD", "b.prg", "c.vjd", "d.pg_", "e.zj_"}) {
        dir.write(name, kContent);
        sources.emplace_back(" "s + name);
    }
    sources.emplace_back(dir.write("plain.prg", "x"));
    sources.emplace_back("missing.zjb");

    EXPECT_TRUE(ConvertPageFiles(sources, false, false));
    EXPECT_TRUE(ConvertSourceFiles(sources));
    EXPECT_THAT(dir.read("a.zc_"), HasSubstr("USERHTML Function a("));
    EXPECT_EQ(dir.read("b.pg_"), "\nc := 'a' + CHR(10)\n\n");
    EXPECT_EQ(sources[1].path, "b.pg_");
    EXPECT_FALSE(dir.has("plain.pg_") || dir.has("missing.zj_"));

    ErasePageTemps(sources);
    EraseSourceTemps(sources);
    EXPECT_FALSE(dir.has("a.zc_") || dir.has("b.pg_"));
    EXPECT_TRUE(dir.has("c.pvjd_") && dir.has("d.pg_") && dir.has("e.zj_"));
}

TEST_F(TempSources, AConversionNeverOverwritesAnInput)
{
    SourceList sources{SourceEntry(dir.write("a.prg", kContent)), SourceEntry("a.pg_")};
    dir.write("a.pg_", "mine");

    EXPECT_FALSE(ConvertSourceFiles(sources));
    EraseSourceTemps(sources);
    EXPECT_THAT(sources[0].failure, HasSubstr("are the same file"));
    EXPECT_EQ(dir.read("a.pg_"), "mine");
}

TEST_F(TempSources, TheCopyEndsEveryLineWithCrLf)
{
    dir.write("a", "a\nb\rc\r\nd\n\re\0f"s);
    EXPECT_EQ(copy("a"), "");
    EXPECT_EQ(dir.read("copy"), "a\r\nb\r\nc\r\nd\r\n\r\ne\0f\r\n"s);
}

// The tool reads the copy again by its name, which another run may want for its own copy.
TEST_F(TempSources, TheCopyIsHeldUntilItHasBeenRead)
{
    dir.write("a", "a");
    Descriptor held;
    ASSERT_EQ(CopySourceToTemp(disk, "a", "copy", held).failure, "");
    tDiskManLocal another;
    const auto takeTheName = [&] {
        return another.FileOpen("copy", OpenMode::Create | OpenMode::Fresh, 0, 0, false, false);
    };
    EXPECT_EQ(takeTheName(), kNoHandle);
    EXPECT_EQ(another.GetLastError(), FileError::Locked);
    const int reader = another.FileOpen("copy", OpenMode::Default, 0, 0, false, true);
    EXPECT_NE(reader, kNoHandle);
    EXPECT_EQ(dir.read("copy"), "a\r\n");

    held.close();
    another.FileClose(reader);
    EXPECT_NE(takeTheName(), kNoHandle);
}

// Trading the writer's exclusive lock for a shared one lets the file go for a moment, in which
// another run may take the name for a file of its own. The name is then theirs, and the copy fails.
TEST_F(TempSources, ACopyWhoseNameAnotherRunTookMeanwhileFails)
{
    dir.write("a", "a");
    beforeLock(writerShares, [](int ours) {
        flock(ours, LOCK_UN); // the moment within the trade
        tDiskManLocal another;
        EXPECT_EQ(writeWholeFile(another, "copy", "theirs"), WriteResult::Written);
    });
    Descriptor held;
    EXPECT_EQ(CopySourceToTemp(disk, "a", "copy", held).failure,
              "QUELT Preprocessor: Cannot copy a to copy...\n");
    EXPECT_FALSE(lockStepPending()); // the copy came to that moment
    EXPECT_FALSE(held.isOpen());
    EXPECT_EQ(dir.read("copy"), "theirs");
}

// A process that the host starts while the copy is held, from a thread of its own, must not keep
// the copy held once the run lets it go.
TEST_F(TempSources, AChildStartedWhileTheCopyIsHeldDoesNotHoldIt)
{
    dir.write("a", "a");
    Descriptor held;
    ASSERT_EQ(CopySourceToTemp(disk, "a", "copy", held).failure, "");
    const Child child;
    held.close();
    tDiskManLocal another;
    EXPECT_NE(another.FileOpen("copy", OpenMode::Create | OpenMode::Fresh, 0, 0, false, false),
              kNoHandle);
}

TEST_F(TempSources, ALineMustBeShorterThanTheLimit)
{
    dir.write("long", "a\nb\n" + std::string(4096, 'x'));
    EXPECT_EQ(copy("long"), "QUELT Preprocessor: source line TOO BIG - file long line 2\n");
    EXPECT_FALSE(dir.has("copy"));

    dir.write("fits", std::string(4095, 'x'));
    EXPECT_EQ(copy("fits"), "");
}

TEST_F(TempSources, AFileIsNeverCopiedOntoItself)
{
    dir.write("sub/a", "text");
    std::filesystem::create_symlink("sub/a", "soft");
    std::filesystem::create_hard_link("sub/a", "hard");

    EXPECT_EQ(copy("sub/a", "sub/A"),
              "QUELT Preprocessor:  sub/a and sub/A are the same file....\n");
    for (const char* target : {"./sub/a", "sub\\a", "soft", "hard"}) {
        EXPECT_THAT(copy("sub/a", target), HasSubstr("same file"));
        EXPECT_THAT(copy("sub/A", target), HasSubstr("same file"));
    }
    EXPECT_EQ(dir.read("sub/a"), "text");
}

} // namespace
