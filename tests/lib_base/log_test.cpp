#include "lib_base/log.h"

#include "lib_base/platform/stack_trace.h"
#include "lib_base/scope.h"
#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

#include <unistd.h>

using namespace testing;

namespace {

std::string logOfThrow(const char* file, int line, const char* message, bool quiet = false)
{
    return outputOf([&] { assertionOf([&] { throwAssert(file, line, message, quiet); }); });
}

} // namespace

TEST(Log, AnAssertionIsLoggedUnlessQuiet)
{
    EXPECT_THAT(logOfThrow("", 0, nullptr),
                MatchesRegex("\n\\[FATAL]\\[SERVER] ../../.... ..:..:..\\[Thread " +
                             std::to_string(gettid()) + "] \\[THROW] Assert at file  line 0\n"));
    EXPECT_THAT(logOfThrow(nullptr, 7, "100%s"), EndsWith("[THROW] 100%s at file NULL line 7\n"));
    EXPECT_EQ(logOfThrow("a.cpp", 7, "x", true), "");

    const ScopedValue tracing(stackTraceOnThrow, true);
    EXPECT_THAT(logOfThrow("", 0, "x"), AllOf(HasSubstr("] *** Stack Trace BEGIN ***\n  [1] "),
                                              EndsWith("\n*** Stack Trace END ***\n\n")));
}

TEST(Log, TheExceptionOwnsCopiesOfItsTexts)
{
    try {
        throwRpoLoad(std::string("a rather long file name.cpp").c_str(), 7, nullptr);
    } catch (tRpoLoadException* thrown) {
        const std::unique_ptr<tAssertException> failure(thrown);
        EXPECT_STREQ(failure->file(), "a rather long file name.cpp");
        EXPECT_EQ(failure->message(), nullptr);
        EXPECT_EQ(failure->line(), 7);
        EXPECT_FALSE(failure->quiet());
    }
}

TEST(Log, FatalLogShowsTheStackAndReturns)
{
    EXPECT_THAT(outputOf([] { fatalLog("misuse", "a.cpp", 3); }),
                StartsWith("\n[FATAL][SERVER] misuse [a.cpp:3]\n\n[FATAL][SERVER] Thread " +
                           std::to_string(gettid()) + " *** Stack Trace \n  [1] "));
}

TEST(Log, StackFramesAreDemangledWherePossible)
{
    EXPECT_EQ(describeStackFrame(1, "/c++/a.so(_Z1fi+0x1a) [0x7f]"),
              "  [1] /c++/a.so : f(int)+0x1a\n");
    EXPECT_EQ(describeStackFrame(2, "a.out(main+0x2) [0x7f]"), "  [2] a.out : main()+0x2\n");
    EXPECT_EQ(describeStackFrame(3, "a.out [0x7f]"), "  [3] a.out [0x7f]\n");
    EXPECT_EQ(describeStackFrame(4, "c++) x"), "  [4] c++) x\n");
}

TEST(LogDeathTest, TheTerminateHandlerGetsItsReportOutBeforeItAborts)
{
    EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), terminateHandler()), KilledBySignal(SIGABRT),
                "Terminate Handler Called. kormix.*End of Stack Trace.*Calling Abort\\(\\) \n");
}
