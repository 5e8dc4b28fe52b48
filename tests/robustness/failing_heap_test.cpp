// Memory runs out at each allocation of a run in turn: for that one allocation, and for good.

#include "tests/robustness/failing_heap.h"

#include "include/kormix.h"
#include "lib_base/log.h"
#include "tests/robustness/host.h"

#include <gmock/gmock.h>

#include <sys/mman.h>

using testing::HasSubstr;

namespace {

class FailingHeap : public Host {
protected:
    // The starved call fails with a reason or gives the answer that the next call gives.
    Answer expectRecovery(const char* name, const char* source, Fault& fault) const
    {
        const Answer starved = callInMemory(name, source, &fault);
        EXPECT_FALSE(inMemoryMode);
        EXPECT_EQ(maxStringSize, kDefaultMaxStringSize);

        const Answer next = callInMemory(name, source);
        if (starved != next) {
            EXPECT_EQ(starved.result, KORMIX_ERRORS) << starved.text;
            EXPECT_NE(starved.text, "");
        }
        return next;
    }

    void starve(const char* name, const char* source, int result, const char* partOfText) const
    {
        const Answer expected = callInMemory(name, source);
        EXPECT_EQ(expected.result, result);
        EXPECT_THAT(expected.text, HasSubstr(partOfText));

        // Qt and the C library keep what they set up for the first log record.
        callInMemory(name, kSourceWithAssertion);
        for (const Fault::Span span : {Fault::Span::Once, Fault::Span::Onward}) {
            forEachFault(span, [&](Fault& fault) {
                const long descriptors = openDescriptors();
                const long bytes = heapBytesInUse();
                EXPECT_EQ(expectRecovery(name, source, fault), expected);
                EXPECT_EQ(heapBytesInUse(), bytes);
                EXPECT_EQ(openDescriptors(), descriptors);
            });
        }
    }
};

TEST_F(FailingHeap, AGoodRunFailsCleanlyOrIsRight)
{
    starve("a.wubo", kGoodSource, KORMIX_OK, "a := (2*n); b := Chr(13)+Chr(10)");
}

TEST_F(FailingHeap, ARunWithADiagnosticFailsCleanly)
{
    starve("a.prg", kSourceWithSyntaxError, KORMIX_ERRORS, "C2001");
    starve("a.prg", kCircularSource, KORMIX_ERRORS, "C2078");
    starve("a.prg", kSourceWithAssertion, KORMIX_ERRORS, "at line");
}

TEST_F(FailingHeap, AToolRunFailsCleanlyOrIsRight)
{
    const Files sources{{"page.zjb", kPage}};
    const std::string words = "@Fwork/page.zjb";
    writeFiles("work", sources);
    ASSERT_EQ(callTool(words), KORMIX_OK);
    const Files undisturbed = filesBelow("work");

    callInMemory("a.prg", kSourceWithAssertion);
    forEachFault(Fault::Span::Once, [&](Fault& fault) {
        std::filesystem::remove_all("work");
        writeFiles("work", sources);
        const long descriptors = openDescriptors();
        const long bytes = heapBytesInUse();
        const int result = callTool(words, &fault);
        EXPECT_EQ(heapBytesInUse(), bytes);
        EXPECT_EQ(openDescriptors(), descriptors);

        const Files left = filesBelow("work");
        EXPECT_THAT(left, testing::IsSupersetOf(result == KORMIX_OK ? undisturbed : sources));
        for (const auto& [name, text] : left) {
            EXPECT_TRUE(undisturbed.contains(name) || name.find(".err") != name.npos ||
                        name.ends_with(".ppo"))
                << name;
        }
    });
}

// The first run of a process also loads the grammars and sets up whatever reports its failure, so
// each trial needs a new process. This one must not have called the library yet, as under CTest.
TEST_F(FailingHeap, AFirstRunLeavesNothingHalfSetUp)
{
    if (KORMIX_SANITIZE)
        GTEST_SKIP() << "hundreds of sanitized processes take too long";

    const char* const source = "? 1\nLocal a\n";
    const Answer expected{
        KORMIX_ERRORS, "a(2) Error C2006  Statement not allowed outside procedure or function\n"};

    void* const sharedPage =
        mmap(nullptr, sizeof(Fault), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    const ScopeExit unmap([&] { munmap(sharedPage, sizeof(Fault)); });
    forEachFault(Fault::Span::Once, [&](Fault& fault) {
        Fault& childsFault = *new (sharedPage) Fault(fault);
        const pid_t child =
            startChild([&] { EXPECT_EQ(expectRecovery("a.prg", source, childsFault), expected); });
        EXPECT_TRUE(childPassed(child));
        fault = childsFault;
    });
}

} // namespace
