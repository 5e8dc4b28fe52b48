/*
 * Exercises a resizable byte buffer that keeps a guard on either side of its data and checks both
 * when it is destroyed. The overrun tests damage a guard from inside a lambda, so that the
 * destructor runs as the lambda ends and its report can be caught outside.
 */
#include "lib_base/auto_char.h"

#include "tests/support/assertions.h"
#include "tests/support/output.h"

namespace {

const std::string kOverrun = "tAutoChar::CheckBuffer() ERROR - *** BUFFER OVERRUN ***";

// Damages a guard of `buffer`, and takes over the allocation that it is going to abandon.
std::unique_ptr<char[]> damage(tAutoChar& buffer, int index)
{
    // With 16 bytes of data, index -1 is the last byte of the front guard and index 16 the first
    // of the rear one. The allocation starts four bytes before the data.
    buffer.setSize(16);
    buffer.data()[index] = 'x';
    return std::unique_ptr<char[]>(buffer.data() - sizeof(uint32_t));
}

} // namespace

TEST(AutoChar, ResizingKeepsWhatFitsAndZeroesTheRest)
{
    tAutoChar buffer;
    buffer.setSize(8);
    buffer.memcpy("abc", 3);
    buffer.setSize(2);
    // The cut to 2 drops the 'c' for good: growing again gives zeroes, not the old byte.
    buffer.setSize(4);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string("ab\0\0", 4));
}

TEST(AutoChar, RefusesImpossibleSizes)
{
    tAutoChar buffer;
    EXPECT_EQ(assertionOf([&] { buffer.setSize(0); }), "tAutoChar::setSize() ERROR - invalid size");
    buffer.setSize(2);
    buffer.memset('x', 2);
    for (const int count : {3, -1}) {
        EXPECT_EQ(assertionOf([&] { buffer.memset('x', count); }),
                  "tAutoChar::memset() ERROR - INVALID SIZE");
        EXPECT_EQ(assertionOf([&] { buffer.memcpy("abc", count); }),
                  "tAutoChar::memcpy() ERROR - INVALID SIZE");
    }
}

TEST(AutoChar, ReleaseReportsEitherGuard)
{
    for (const int index : {-1, 16}) {
        std::unique_ptr<char[]> abandoned;
        const auto overrun = [&] {
            tAutoChar buffer;
            abandoned = damage(buffer, index);
        };
        EXPECT_EQ(assertionOf(overrun), kOverrun);
    }
}

TEST(AutoChar, AnOverrunFoundWhileUnwindingIsOnlyLogged)
{
    std::unique_ptr<char[]> abandoned;
    const auto overrunAndThrow = [&] {
        tAutoChar buffer;
        abandoned = damage(buffer, 16);
        // The destructor now runs with this exception in flight, where a second one leaving it
        // would end the program.
        throwAssert("", 0, "first", true);
    };
    EXPECT_EQ(outputOf([&] { EXPECT_EQ(assertionOf(overrunAndThrow), "first"); }),
              "\n[FATAL][SERVER] " + kOverrun);
}
