// A host keeps the library loaded for days, and a build runs several hosts side by side.

#include "include/kormix.h"
#include "tests/robustness/failing_heap.h"
#include "tests/robustness/host.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class Endurance : public Host {
protected:
    // The tool's answer for the source `stem`.`kind`, whose result files it takes away.
    Answer runTool(const std::string& stem, const std::string& kind, int instance = 0) const
    {
        const int result = callTool("@I" + std::to_string(instance) + " @F" + stem + '.' + kind);
        Answer answer{result, ""};
        // The answer is the text of the output file followed by that of the error file. Taking
        // both away lets the next run start from the same directory, so that answers can be
        // compared. Removing a file that does not exist is no error here.
        for (const std::string& name : {stem + ".ppx_" + kind, stem + ".erx_" + kind}) {
            answer.text += dir.read(name);
            std::filesystem::remove(name);
        }
        return answer;
    }
};

TEST_F(Endurance, ManyCallsAnswerAsTheFirstAndLeaveNothingBehind)
{
    dir.write("good.prg", kGoodSource);
    dir.write("bad.prg", kSourceWithSyntaxError);
    dir.write("page.zjb", kPage);

    struct Call {
        int result;
        std::function<Answer()> run;
    };
    // Good and failing calls alternate, in memory and through files, so anything that one leaves
    // behind can show in the answer of the next.
    const Call calls[] = {
        {KORMIX_OK, [&] { return callInMemory("a.prg", kGoodSource); }},
        {KORMIX_ERRORS, [&] { return callInMemory("a.prg", kSourceWithSyntaxError); }},
        {KORMIX_OK, [&] { return runTool("good", "prg"); }},
        {KORMIX_ERRORS, [&] { return callInMemory("a.prg", kCircularSource); }},
        {KORMIX_ERRORS, [&] { return runTool("bad", "prg"); }},
        {KORMIX_ERRORS, [&] { return callInMemory("a.prg", "#ifdef A\nBeginSql Alias q\nx"); }},
        {KORMIX_OK, [&] { return callInMemory("a.wubo", "PUT TWICE(PING) IN FINE"); }},
        {KORMIX_ERRORS, [&] { return callInMemory("a.prg", kSourceWithAssertion); }},
        {KORMIX_OK, [&] { return runTool("page", "zjb"); }},
        {KORMIX_ERRORS, [&] { return runTool("missing", "prg"); }},
    };
    constexpr size_t kCalls = KORMIX_SANITIZE ? 500 : 10'000; // each is ten times slower there

    std::vector<Answer> first;
    for (const Call& call : calls) {
        first.push_back(call.run());
        // The code is checked against the table first; otherwise a wrong answer repeated in each
        // round would go unnoticed.
        ASSERT_EQ(first.back().result, call.result) << first.back();
    }

    // Measured after one full round, so that what is allocated once and kept, including the
    // answers in `first`, does not count as growth.
    const long descriptors = openDescriptors();
    const long bytes = heapBytesInUse();
    // Call 10 is the first entry again, call 11 the second, and so on round the table.
    for (size_t i = first.size(); i < kCalls; ++i)
        ASSERT_EQ(calls[i % first.size()].run(), first[i % first.size()]) << "call " << i;
    EXPECT_EQ(heapBytesInUse(), bytes);
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(Endurance, InstancesShareADirectoryAndItsHeaders)
{
    constexpr int kInstances = 6;
    constexpr int kRuns = 40;
    const auto stemOf = [](int instance) { return "source" + std::to_string(instance); };
    // Each source ends by printing its own name, so an answer that belongs to another instance is
    // noticed.
    for (int instance = 0; instance < kInstances; ++instance)
        dir.write(stemOf(instance) + ".prg", kGoodSource + ("? " + stemOf(instance)));
    const Files before = filesBelow(".");

    std::vector<pid_t> children;
    for (int instance = 0; instance < kInstances; ++instance) {
        const std::string stem = stemOf(instance);
        // Children started earlier are already running when a later instance gets its answer for
        // comparison.
        const Answer alone = runTool(stem, "prg", instance);
        EXPECT_THAT(alone.text, HasSubstr("QOut( " + stem + ")"));
        // An assertion that fails in the child reaches this test through childPassed.
        children.push_back(startChild([&] {
            for (int run = 0; run < kRuns; ++run)
                ASSERT_EQ(runTool(stem, "prg", instance), alone);
        }));
    }
    for (const pid_t child : children)
        EXPECT_TRUE(childPassed(child));
    // Compared after the children have ended, as a running one has result files in the directory.
    EXPECT_EQ(filesBelow("."), before);
}

} // namespace
