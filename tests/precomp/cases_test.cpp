// Every NAME.expected in tests/cases is what the source NAME beside it must give, and a line end.

#include "tests/precomp/project.h"

#include <gtest/gtest.h>

TEST(Cases, GiveTheirExpectedOutput)
{
    const Project project;
    std::filesystem::copy(KORMIX_CASES, project.directory().path());

    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(KORMIX_CASES)) {
        if (file.path().extension() != ".expected")
            continue;
        const std::string name = file.path().stem();
        EXPECT_EQ(project.preprocess(readFile(name), name.c_str()) + '\n', readFile(file)) << name;
        ++count;
    }
    EXPECT_GT(count, 0);
}
