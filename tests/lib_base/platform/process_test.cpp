/*
 * Checks that getBinPath appends the program's directory to its argument without a final slash,
 * while ModuleDirectory returns it with one.
 */
#include "lib_base/platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Process, FindsTheDirectoryOfTheProgram)
{
    const std::string directory = std::filesystem::canonical("/proc/self/exe").parent_path();
    tString path = "in ";
    EXPECT_EQ(getBinPath(path), 0);
    EXPECT_EQ(path.view(), "in " + directory);
    EXPECT_EQ(ModuleDirectory().view(), directory + "/"); // the tests link the library statically
}
