#include "tests/lib_base/dmlinux/disk_fixture.h"
#include "tests/support/assertions.h"

#include <sys/stat.h>

namespace {

class Search : public DiskTest {
protected:
    using Listing = int (tDiskManAbs::*)(const char*, const char*, tDMFileInfoList&, bool, bool);

    Search()
    {
        for (const char* name : {"d/b.txt", "d/a.txt", "d/.x.txt", "d/.rc", "d/s/inner"})
            dir.write(name, "12345");
        mkfifo("d/pipe", 0600);
        std::filesystem::create_symlink("/dev/null", "d/null");
    }

    static std::string namesIn(const tDMFileInfoList& list)
    {
        std::string names;
        for (const tDMFileInfo* info : list)
            names.append(names.empty() ? "" : " ").append(info->name);
        return names;
    }

    std::string listed(const char* pattern, const char* letters,
                       Listing listing = &tDiskManAbs::Directory)
    {
        tDMFileInfoList list;
        const int added = (disk.*listing)(pattern, letters, list, false, true);
        EXPECT_EQ(added, list.Count());
        return namesIn(list);
    }
};

TEST_F(Search, Masks)
{
    EXPECT_EQ(listed("d/*.*", nullptr), ". .. .rc .x.txt a.txt b.txt null pipe s");
    EXPECT_EQ(listed("d\\*.txt", ""), "a.txt b.txt");
    EXPECT_EQ(listed("d/.rc", ""), ".rc");
    EXPECT_EQ(listed("d/.*", ""), ". .. .rc .x.txt");
    EXPECT_EQ(listed("*", ""), "");
    EXPECT_EQ(listed("missing/*", ""), "");
    EXPECT_EQ(disk.GetLastError(), FileError::None);
}

TEST_F(Search, EachListingHasItsOwnFilter)
{
    EXPECT_EQ(listed("d/*", "A"), "a.txt b.txt pipe");
    EXPECT_EQ(listed("d/*", "DD"), "pipe s");
    EXPECT_EQ(listed("d/*", "ad"), "a.txt b.txt pipe s");
    EXPECT_EQ(listed("d/*", "", &tDiskManAbs::DirectoryEx), "a.txt b.txt null pipe");
    EXPECT_EQ(listed("d/*", "d", &tDiskManAbs::DirectoryEx), "a.txt b.txt null pipe s");

    tDMFileInfoList list;
    EXPECT_EQ(disk.DirectoryMatch("D/*", list, true), 2);
    EXPECT_EQ(disk.DirectoryMatch("d/*.*", list, false), 0);
    EXPECT_EQ(disk.Directory("d/o*", "", list, false, true), 0);
    EXPECT_EQ(namesIn(list), "null pipe");
}

TEST_F(Search, AnEntryDescribesItsFile)
{
    const time_t time = 1'000'000'000;
    disk.SetFileTime("d/a.txt", &time);
    tDMFileInfo info;
    tDMFindHandle* search = disk.FindFirst("d/a*", &info, true, false, nullptr);
    EXPECT_EQ(info.name.view(), "a.txt");
    EXPECT_EQ(info.size, 5);
    EXPECT_EQ(info.time, time);
    EXPECT_EQ(info.attributes, FileAttribute::Archive);
    EXPECT_FALSE(disk.FindNext(search, &info));
    EXPECT_TRUE(disk.FindClose(search));
    EXPECT_EQ(assertionOf([&] { disk.FindNext(nullptr, &info); }), "");
}

TEST_F(Search, AnEntryThatCannotBeExaminedIsLoggedAndNeverListed)
{
    std::filesystem::create_symlink("nowhere", "d/dangling");
    testing::internal::CaptureStdout();
    EXPECT_EQ(listed("d/dang*", ""), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n[ERROR][SERVER] Error to Read Attributes of file d/dangling");
    EXPECT_EQ(disk.GetLastError(), FileError::NotFound);
}

} // namespace
