#include "lib_base/files/scoped_file.h"

#include "tests/lib_base/dmlinux/disk_fixture.h"

#include <unistd.h>

namespace {

using ScopedFileTest = DiskTest;

TEST_F(ScopedFileTest, TheLastOwnerCloses)
{
    {
        ScopedFile first = ScopedFile::create(disk, "File");
        ScopedFile second = std::move(first);
        EXPECT_TRUE(first.close());
        EXPECT_TRUE(second.write("text"));
        EXPECT_FALSE(ScopedFile::open(disk, "File"));
    }
    EXPECT_TRUE(ScopedFile::open(disk, "File"));
    EXPECT_EQ(dir.read("File"), "text");
}

TEST_F(ScopedFileTest, FailuresReachTheWriter)
{
    EXPECT_FALSE(ScopedFile::create(disk, "missing/file").write(""));

    ScopedFile file = ScopedFile::create(disk, "file");
    EXPECT_FALSE(withLimit(RLIMIT_FSIZE, 2, [&] { return file.write("text"); }));
    ::close(disk.GetDescriptor(file.handle()));
    EXPECT_FALSE(file.close());
    EXPECT_EQ(disk.GetLastError(), FileError::BadDescriptor);
}

} // namespace
