/*
 * Checks how the disk manager that callers hold relates to the one that does the work. The proxy
 * puts off making the real manager until a file operation needs it, and shields the caller's path
 * strings from the rewriting that the direct manager does in place. Other tests cover the closing
 * of files at destruction, the overridable mapping of errors and the operations that a local
 * manager refuses.
 */
#include "lib_base/diskman.h"

#include "lib_base/dmlinux/local_disk.h"
#include "tests/lib_base/dmlinux/disk_fixture.h"
#include "tests/support/assertions.h"

#include <fcntl.h>
#include <vector>

namespace {

using DiskManager = DiskTest;

TEST_F(DiskManager, TheProxyMakesOneManagerWhenItIsFirstNeeded)
{
    // Static, because the factory is a plain function pointer: the lambda behind it can capture
    // nothing.
    static std::vector<std::string> made;
    const ScopedValue factory(
        diskManFactory, +[](const char* startDir, const char* root) {
            made.push_back(std::string(startDir) + '|' + root);
            return newDiskManLocal("", "");
        });

    tDiskManLocal proxy("start", "root");
    // The answer is the option held before, 1 at first and then the 5 just set; neither call needs
    // the real manager.
    EXPECT_EQ(proxy.SetOption(5), 1);
    EXPECT_EQ(proxy.SetOption(0), 5);
    EXPECT_TRUE(made.empty());
    proxy.FileExists("a", 0, false);
    proxy.FileExists("b", 0, false);
    EXPECT_THAT(made, testing::ElementsAre("start|root"));
}

TEST_F(DiskManager, OnlyTheProxyLeavesTheCallersPathAlone)
{
    const auto useInEveryWay = [](tDiskManAbs& manager) {
        std::vector<tString> paths(6, " No\\Such ");
        manager.FileOpen(paths[0], 0, 0, "", true, false);
        manager.FileExists(paths[1], 0, true);
        manager.FileErase(paths[2], true);
        manager.FileRename(paths[3], paths[4], true, false);
        manager.MakeDir(paths[5], true);
        return std::vector<std::string>(paths.begin(), paths.end());
    };
    EXPECT_THAT(useInEveryWay(disk), testing::Each(" No\\Such "));

    tDiskManLocalAbs direct("", "");
    // Backslashes turn into slashes throughout. The flag of each call lowers the case, and the
    // rename passes false for its second path, which so keeps its capitals. MakeDir also trims the
    // blanks.
    EXPECT_THAT(useInEveryWay(direct), testing::ElementsAre(" no/such ", " no/such ", " no/such ",
                                                            " no/such ", " No/Such ", "no/such"));
}

TEST_F(DiskManager, OpenFilesDieWithTheirManager)
{
    std::vector<int> descriptors;
    {
        tDiskManLocal other;
        for (const char* name : {"a", "b"})
            descriptors.push_back(other.GetDescriptor(other.FileCreate(name, 0, 0, false)));
    }
    // F_GETFD fails on a number that is no longer open.
    for (const int descriptor : descriptors)
        EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
}

TEST_F(DiskManager, ADerivedManagerChoosesTheErrorCodes)
{
    struct RawErrors : tDiskManLocalAbs {
        using tDiskManLocalAbs::tDiskManLocalAbs;
        // Hands the errno value through unmapped, so ENOENT itself must come back below if errors
        // pass through this override.
        FileError MapHostError(int err, const char*, int) override { return FileError{err}; }
    } manager("", "");
    EXPECT_FALSE(manager.IsDirectory("missing"));
    EXPECT_EQ(manager.GetLastError(), FileError{ENOENT});
}

TEST_F(DiskManager, RemoteOperationsAreRefusedQuietly)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(assertionOf([&] { disk.ZipServerFiles(); }),
              "ZipServerFiles not supported on tDiskManLocalAbs");
    EXPECT_EQ(assertionOf([&] { disk.UnzipServerFile(); }),
              "UnzipServerFile not supported on tDiskManLocalAbs");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(disk.NumericQuery(7), -100.0);
}

} // namespace
