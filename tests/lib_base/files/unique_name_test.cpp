#include "lib_base/files/unique_name.h"

#include "lib_base/platform/process.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace {

TEST(UniqueName, IsTerminatedOrNotWrittenAtAll)
{
    const std::string untouched(4096, '#');
    std::string out = untouched;
    EXPECT_EQ(buildUniqueName("", out), 0);
    EXPECT_EQ(buildUniqueName(nullptr, out), 0);
    EXPECT_EQ(buildUniqueName("dump", std::span(out).first(10)), 0);
    EXPECT_EQ(out, untouched);

    const int length = buildUniqueName("dump", out);
    const std::string name = out.c_str();
    EXPECT_EQ(std::ssize(name), length);
    EXPECT_THAT(name, testing::StartsWith((ModuleDirectory() + "dump_").c_str()));
    const std::string ids = std::to_string(gettid()) + '_' + std::to_string(getpid());
    EXPECT_THAT(name, testing::MatchesRegex(".*/dump_[0-9.]+_rel_[0-9]{8}_[0-9]{6}_" + ids));
}

} // namespace
