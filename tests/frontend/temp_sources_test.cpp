#include "frontend/temp_sources.h"

#include "tests/support/files.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::HasSubstr;

namespace {

constexpr const char* kContent = "BEGINCONTENT VAR c\na\nENDCONTENT\n";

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
