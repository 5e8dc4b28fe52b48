// The codec's small parts: its CRC, its reports and its names.

#include "archive/gz/crc.h"
#include "archive/gz/io.h"
#include "archive/gz/names.h"
#include "archive/gz/report.h"
#include "tests/archive/gz/harness.h"
#include "tests/support/output.h"

#include <zlib.h>

namespace {

// The CRC runs on from call to call, and a null pointer starts it again. At the last split the
// second piece is empty but not null, and the call must return the CRC so far.
TEST(GzCrc, AgreesWithZlibHoweverTheBytesAreSplit)
{
    const std::string bytes = noise(40);
    for (size_t split = 0; split <= bytes.size(); ++split) {
        EXPECT_EQ(gzUpdateCrc(nullptr, 0), 0u);
        gzUpdateCrc(bytes.data(), split);
        EXPECT_EQ(gzUpdateCrc(bytes.data() + split, bytes.size() - split),
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    }
}

TEST(GzInput, ItsEndIsAnErrorOnlyWhereMoreWasDue)
{
    const Outcome outcome = runCodec("", [](int, int) {
        // With true the end of the input is a plain return value; with false it is an error.
        EXPECT_EQ(gzFillInput(true), kGzEndOfInput);
        // At the end of a file `read` leaves `errno` alone, so an old value must not turn the
        // message into one about a read error.
        errno = EIO; // left by something else
        gzFillInput(false);
    });
    EXPECT_EQ(outcome.messages, "\nkormix: dir/in: unexpected end of file\n");
}

TEST(GzReport, Ratios)
{
    // A whole of zero must not be divided by, a minus sign takes the first column, and parts
    // beyond 32-bit signed range must not overflow.
    const std::tuple<int64_t, int64_t, const char*> cases[] = {
        {1, 0, "  0.0%"},
        {-5, 100, "- 5.0%"},
        {500, 1000, " 50.0%"},
        {3'330'000'000, 10'000'000'000, " 33.3%"}};
    for (const auto& [part, whole, text] : cases)
        EXPECT_EQ(outputOf([&] { gzDisplayRatio(part, whole, stdout); }), text);
}

TEST(GzReport, AWarningNeverHidesAnError)
{
    const Outcome warned = runCodec("", [](int, int) { gzWarning("a", "b"); });
    EXPECT_EQ(warned.status, 2);
    EXPECT_EQ(warned.messages, "kormix: dir/in: warning: ab\n");
    const Outcome failed = runCodec("", [](int, int) {
        gzComplain("bad");
        gzWarning("a", "b");
    });
    EXPECT_EQ(failed.status, 1);
}

TEST(GzNames, SuffixesAndSimpleForms)
{
    // Earlier tests leave their settings in `gzState`.
    gzState = {};
    // A suffix matches in either case, but something must stand before it within the last path
    // component.
    for (const auto& [name, suffix] : {std::pair<const char*, const char*>{"a.tar.GZ", ".GZ"},
                                       {"a_z", "_z"},
                                       {".gz", nullptr},
                                       {"d/.gz", nullptr},
                                       {"quiz", nullptr}})
        EXPECT_STREQ(gzGetSuffix(name), suffix) << name;

    char name[] = "A.B.Tar.\xC9";
    // Both functions edit the array in place. All dots but the last become underscores, and the
    // byte 0xC9 stays as it is.
    gzSimpleName(gzLowerCase(name));
    EXPECT_STREQ(name, "a_b_tar.\xC9");
}

TEST(GzNames, ShorteningTakesFromTheLastLongPart)
{
    std::vector<std::string> steps;
    const Outcome outcome = runCodec("", [&](int, int) {
        std::string archive = "x.tar.gz";
        shorten_name(archive);
        EXPECT_EQ(archive, "x.tgz");
        // The loop has no condition: it ends when `shorten_name` throws because nothing more can
        // go, and `runCodec` catches that.
        for (std::string name = "d.ir/abcd.ef.gz";; steps.push_back(name))
            shorten_name(name);
    });
    // Parts longer than two letters shrink first, then those longer than one, the last such part
    // before the others. When all have one letter, a whole part goes. The directory "d.ir" is not
    // touched.
    EXPECT_THAT(steps, testing::ElementsAre("d.ir/abc.ef.gz", "d.ir/ab.ef.gz", "d.ir/ab.e.gz",
                                            "d.ir/a.e.gz", "d.ir/a.gz"));
    EXPECT_THAT(outcome.messages, HasSubstr("internal error in shorten_name"));
}

} // namespace
