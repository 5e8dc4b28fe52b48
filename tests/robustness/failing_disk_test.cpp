// Each write, truncation, sync, close and rename of a tool run and of an archive append fails in
// turn.

#include "tests/robustness/failing_disk.h"

#include "archive/qvzip.h"
#include "include/kormix.h"
#include "tests/robustness/host.h"

#include <gmock/gmock.h>

#include <random>

namespace fs = std::filesystem;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Key;
using testing::Not;

namespace {

// Text that no run produces, so a result file holding it was not rewritten.
constexpr const char* kStale = "from an earlier run";

// Sweeps a tool run over its possible faults and leaves the judgement to the caller. What holds in
// any case is checked here: no descriptor stays open and the sources keep their bytes.
class FailingDiskUnderTheTool : public Host {
protected:
    // Runs the tool over fresh sources and stale results, and calls `check` with the result code
    // and the files that the run left.
    template <typename Check>
    void sweep(const Files& sources, const Files& staleResults, Check check) const
    {
        std::string words;
        for (const auto& [name, text] : sources)
            words += " @Fwork/" + name;

        for (const auto& [span, trouble] : kTroubles) {
            forEachFault(span, [&](Fault& fault) {
                // A run may leave results or working files, so each round begins with a new
                // directory.
                fs::remove_all("work");
                writeFiles("work", sources);
                writeFiles("work", staleResults);
                const long descriptors = openDescriptors();
                // The disk fails only within this lambda; setting up and reading back the files go
                // through undisturbed.
                const int result = [&] {
                    const FailingDisk disk(fault, trouble);
                    return callTool(words);
                }();
                const Files left = filesBelow("work");
                EXPECT_EQ(openDescriptors(), descriptors);
                EXPECT_THAT(left, IsSupersetOf(sources));
                check(result, left);
            });
        }
    }

private:
    static constexpr std::pair<Fault::Span, DiskTrouble> kTroubles[] = {
        {Fault::Span::Once, DiskTrouble::Broken},
        {Fault::Span::Onward, DiskTrouble::Broken},
        {Fault::Span::Onward, DiskTrouble::Full},
    };
};

TEST_F(FailingDiskUnderTheTool, AnOutputIsWholeOrAbsentAndItsAbsenceIsReported)
{
    const Files sources{{"plain.prg", kGoodSource},
                        {"content.wubo", "Function F\nBEGINCONTENT VAR c\nsome text\nENDCONTENT\n"},
                        {"page.zjb", kPage}};
    const Files stale{
        {"plain.ppx_prg", kStale}, {"content.ppx_wubo", kStale}, {"page.ppx_zjb", kStale}};
    // The run without faults sets the measure. It uses the same directory and names as the sweep,
    // so the two sets of files can be compared directly.
    writeFiles("work", sources);
    ASSERT_EQ(callTool("@Fwork/plain.prg @Fwork/content.wubo @Fwork/page.zjb"), KORMIX_OK);
    const Files undisturbed = filesBelow("work");

    sweep(sources, stale, [&](int result, const Files& left) {
        // Success admits no difference at all: a missing, extra or shortened file fails here.
        if (result == KORMIX_OK) {
            EXPECT_EQ(left, undisturbed);
        }
        // A run that stops does not reach the later sources, nor clear away its working files.
        const bool stopped = result == KORMIX_NO_OUTPUT_FILE || result == KORMIX_NO_ERROR_FILE;
        for (const auto& [name, bytes] : left) {
            EXPECT_TRUE(undisturbed.contains(name) || name.find(".err") != name.npos ||
                        (stopped && name.ends_with(".ppo")))
                << name;
            // A result file that exists must have its full contents. Old text is accepted after a
            // stopped run alone: if the run ends before page.zjb, page.ppx_zjb still holds kStale.
            if (stale.contains(name) && !(stopped && bytes == kStale)) {
                EXPECT_EQ(bytes, undisturbed.at(name));
            }
        }
    });
}

TEST_F(FailingDiskUnderTheTool, ASourceWithErrorsNeverPasses)
{
    // The leftovers look like those of a clean run, an output beside an empty error file. A tool
    // that fails to write its errors and leaves these in place would make the bad source appear
    // good.
    const Files stale{{"bad.ppx_prg", kStale}, {"bad.erx_prg", ""}};
    sweep({{"bad.prg", kCircularSource}}, stale, [](int result, const Files& left) {
        EXPECT_NE(result, KORMIX_OK);
        EXPECT_THAT(left, Not(Contains(Key("bad.ppx_prg"))));
        // An empty error file is the mark of a clean source.
        EXPECT_THAT(left, Not(Contains(testing::Pair("bad.erx_prg", ""))));
    });
}

// ---- The archive

std::string noise(size_t size)
{
    // Seeded with the size, so the same size gives the same bytes on each call. Such bytes hardly
    // compress, which keeps the archive's writes large.
    std::minstd_rand random(size);
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

// The parameter chooses the way of appending: true writes the header first and then each file as
// it is added, false leaves the writing to Save.
class FailingDiskUnderAnArchive : public Host, public testing::WithParamInterface<bool> {
protected:
    // Moves `files` from "new" into the archive, each at once or all in Save.
    static bool append(const Files& files, bool atOnce)
    {
        tQVZip archive("a.qvz", nullptr, false);
        const auto add = [&](const auto& file) {
            return archive.AddFile("new/", file.first.c_str(), /*removeSource=*/true, false);
        };
        // The first step that fails ends the chain, so Save is not reached after a failed header
        // or file. The archive object dies on return, while the caller's disk is still failing, so
        // its cleanup is exposed to the faults too.
        return (!atOnce || archive.WriteHeader()) && std::ranges::all_of(files, add) &&
               archive.Save();
    }

    static Files members()
    {
        // Members extracted in an earlier round would otherwise be counted as present.
        fs::remove_all("out");
        tString destination = "out";
        EXPECT_TRUE(tQVZip("a.qvz", nullptr, false).ExtractAll(destination));
        return filesBelow("out");
    }
};

TEST_P(FailingDiskUnderAnArchive, AnAppendHappensAsAWholeOrNotAtAll)
{
    const Files earlier{{"first", "one"}, {"second", noise(500)}};
    const Files added{{"large", noise(40'000)}, {"small", "four"}};
    Files all = earlier;
    all.insert(added.begin(), added.end());

    writeFiles("new", earlier);
    ASSERT_TRUE(append(earlier, false));
    // Each round puts these bytes back, so an append always starts from the archive with the two
    // earlier members.
    const std::string before = dir.read("a.qvz");

    // A disk that is broken for good is left out: it would not take the old directory back.
    for (const auto& [span, trouble] : {std::pair(Fault::Span::Once, DiskTrouble::Broken),
                                        std::pair(Fault::Span::Onward, DiskTrouble::Full)}) {
        forEachFault(span, [&](Fault& fault) {
            dir.write("a.qvz", before);
            // A successful append removes its source files, so they are written anew for each
            // round.
            writeFiles("new", added);
            const long descriptors = openDescriptors();
            const bool saved = [&] {
                const FailingDisk disk(fault, trouble);
                return append(added, GetParam());
            }();
            EXPECT_EQ(openDescriptors(), descriptors);
            // A failure needs a fault to explain it. The reverse is allowed: the append may
            // succeed although a call failed.
            EXPECT_TRUE(saved || fault.hasStruck());
            // Compared inside EXPECT_TRUE, so a failure does not print 40,000 bytes of noise.
            EXPECT_TRUE(members() == (saved ? all : earlier));
            // The sources must go when the append succeeds and stay complete when it fails;
            // otherwise a file could be lost from both places.
            EXPECT_TRUE(filesBelow("new") == (saved ? Files() : added));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(, FailingDiskUnderAnArchive, testing::Bool(),
                         [](const auto& info) { return info.param ? "at_once" : "in_save"; });

} // namespace
