/*
 * Checks slash conversion with optional case folding, on tString and on plain character buffers,
 * and the recognition of device names.
 */
#include "lib_base/platform/paths.h"

#include "lib_base/stringz.h"

#include <gtest/gtest.h>

TEST(Paths, NormalizingFoldsOnlyWhenAskedAndAllowed)
{
    const tString original = "C:\\Dir\\\xC1\xC5RVORE.Txt"; // the ring of the second is not folded
    const auto normalized = [&](bool lower, bool keepCase) {
        tString path = original;
        // The keep-case setting of the string overrides the request to fold, but slashes are still
        // converted.
        path.SetKeepCase(keepCase);
        path.NormalizePath(lower);
        return std::string(path.view());
    };
    EXPECT_EQ(normalized(true, false), "c:/dir/\xE1\xC5rvore.txt");
    EXPECT_EQ(normalized(true, true), "C:/Dir/\xC1\xC5RVORE.Txt");
    EXPECT_EQ(normalized(false, false), "C:/Dir/\xC1\xC5RVORE.Txt");

    std::string text = original.c_str();
    // The buffer version changes the text in place and must agree with the tString one.
    normalizePathText(text.data(), true);
    EXPECT_EQ(text, normalized(true, false));
    backslashPathText(text.data(), true);
    // Upper-casing reaches the ASCII letters but leaves \xE1, which the call before had folded, in
    // lower case.
    EXPECT_EQ(text, "C:\\DIR\\\xE1\xC5RVORE.TXT");

    tString path = "a/B";
    path.BackslashPath(false);
    EXPECT_EQ(path.view(), "a\\B");
}

TEST(Paths, DeviceNames)
{
    // Ports 1 to 4 count in either case, even with an extension.
    for (const char* path : {"lpt1", "COM4", "x:", "LPT1.TXT"})
        EXPECT_TRUE(isDeviceName(path)) << path;
    for (const char* path : {"LPT0", "COM5", "SERVERLPT1", "serverCOM3", "printer", "lpt", ""})
        EXPECT_FALSE(isDeviceName(path)) << path;
}
