#include "include/kormix.h"

#include "lib_base/log.h"
#include "lib_base/stringz.h"
#include "tests/support/files.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class MemoryEntry : public testing::Test {
protected:
    static constexpr int kRoom = 1000;

    int run(const char* name, const char* source, const char* includeDirs = nullptr,
            int outLen = kRoom, int errLen = kRoom)
    {
        out.assign(kRoom, '?');
        err.assign(kRoom, '?');
        size = -1;
        const int limit = maxStringSize;
        int result = 0;
        printed = outputOf([&] {
            result = executeZorviMem(name, source, includeDirs, out.data(), outLen, &size,
                                     err.data(), errLen);
        });
        EXPECT_FALSE(inMemoryMode);
        EXPECT_EQ(maxStringSize, limit);
        out = out.c_str();
        err = err.c_str();
        return result;
    }

    const TempDir dir;
    const WorkingDirectory inside{dir.path()};
    std::string out, err, printed;
    int size = 0;
};

TEST_F(MemoryEntry, DeliversTheOutputOnlyIfItsNulFitsToo)
{
    const char* source = "#define N 12\nf(N)";
    EXPECT_EQ(run(nullptr, source, nullptr, 7), KORMIX_OK);
    EXPECT_EQ(out, "\nf(12)");
    EXPECT_EQ(size, 6);
    EXPECT_EQ(err + printed, "");

    EXPECT_EQ(run(nullptr, source, nullptr, 6), KORMIX_OUTPUT_TOO_LONG);
    EXPECT_EQ(out, "");
    EXPECT_EQ(size, 6);

    EXPECT_EQ(executeZorviMem(nullptr, source, nullptr, nullptr, kRoom, nullptr, nullptr, kRoom),
              KORMIX_OUTPUT_TOO_LONG);
}

TEST_F(MemoryEntry, WithoutASourceOnlyClearsTheBuffers)
{
    EXPECT_EQ(run("a.prg", nullptr), KORMIX_NO_SOURCE);
    EXPECT_EQ(out + err, "");
    EXPECT_EQ(size, 0);
}

TEST_F(MemoryEntry, TheNameChoosesTheDialect)
{
    // Only WUBO does without the standard header.
    for (const char* name : {"a.wubo", "A.WUBO", ".wubo"})
        EXPECT_EQ(run(name, "f()"), KORMIX_OK) << name;
    for (const char* name : {"a.prg", "a.wubo.txt", "a.wubo.wubo", "wubo", ""}) {
        EXPECT_EQ(run(name, "f()"), KORMIX_ERRORS) << name;
        EXPECT_THAT(err, EndsWith("C2090  File not found std.ch\n"));
    }
}

TEST_F(MemoryEntry, SearchesTheGivenDirectoriesAndNotTheEnvironment)
{
    dir.write("env/std.ch", "#define N 0\n");
    dir.write("first/std.ch", "#define N 1\n");
    dir.write("second/std.ch", "#define N 2\n");
    setenv("INCLUDE", "env", true);
    EXPECT_EQ(run("a.prg", "f(N)", "none; ;; first ;second"), KORMIX_OK);
    unsetenv("INCLUDE");
    EXPECT_THAT(out, EndsWith("f(1)"));
}

TEST_F(MemoryEntry, ErrorsArePrintedAndCutToTheirBuffer)
{
    EXPECT_EQ(run("dir/%s.wubo", "\n#else"), KORMIX_ERRORS);
    EXPECT_EQ(err, "dir/%s.wubo(2) Error C2070  #else does not match #ifdef\n");
    EXPECT_EQ(printed, err);

    // What the writer finds is reported under the bare name.
    const char* unclosed = "Function f()\nIf a\n";
    EXPECT_EQ(run("dir/%s.wubo", unclosed), KORMIX_ERRORS);
    EXPECT_EQ(err, "%s(2) Error C2024  Unclosed control structures\n");
    EXPECT_EQ(printed, err);
    EXPECT_EQ(out, "");
    EXPECT_EQ(size, 0);

    EXPECT_EQ(run("a.wubo", unclosed, nullptr, kRoom, 5), KORMIX_ERRORS);
    EXPECT_EQ(err, "a(2)");
    EXPECT_EQ(run("a.wubo", unclosed, nullptr, kRoom, 0), KORMIX_ERRORS);
    EXPECT_EQ(err, std::string(kRoom, '?'));
}

TEST_F(MemoryEntry, SourceAndOutputAreLimitedToSixteenMebibytes)
{
    EXPECT_EQ(run(nullptr, std::string(17 << 20, ' ').c_str()), KORMIX_ERRORS);
    EXPECT_THAT(err, StartsWith("assert: String size overflow! ["));

    std::string source = "#define S \"" + std::string(100'000, 's') + "\"\n";
    for (int i = 0; i < 170; ++i)
        source += "f(S)\n";
    EXPECT_EQ(run(nullptr, source.c_str()), KORMIX_ERRORS);
    EXPECT_THAT(err, StartsWith("String size overflow! in file "));
    EXPECT_THAT(printed, HasSubstr(err + "\n"));
}

} // namespace
