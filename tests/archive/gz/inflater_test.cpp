/*
 * Runs the inflater on zlib's streams and on blocks spelled out bit by bit. Whole members pass
 * through `expectDecodes`, so their header and trailer are checked too. Hand-made blocks have
 * neither and go straight to `gzInflate`, which needs `gzUseDescriptors` called first.
 * `lastBlock`, `dynamicBlock` and `blockWithoutLiterals` build on one another, and each test
 * appends the bits that it is about.
 */
#include "archive/gz/deflate/inflater.h"

#include "tests/archive/gz/harness.h"

#include <zlib.h>

namespace {

Bits lastBlock(unsigned type)
{
    // `number` returns a reference into the temporary; returning `Bits` by value copies it before
    // the temporary is gone.
    return Bits(Bits::LowestFirst).number(1, 1).number(type, 2);
}

// 257 literal codes and `distances` distance codes, spelled in a code whose lengths for the
// symbols 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14 and 1 are `spelling`.
Bits dynamicBlock(unsigned distances, std::string_view spelling)
{
    Bits bits = lastBlock(2).number(0, 5).number(distances - 1, 5).number(spelling.size() - 4, 4);
    for (const char length : spelling)
        bits.number(length - '0', 3);
    return bits;
}

// In this spelling 00 is no code, 01 and 10 are the lengths 1 and 2, and 11 is many zeros.
// The block so far has given no code to any of the 256 bytes.
Bits blockWithoutLiterals(unsigned distances)
{
    // The symbols 18, 0, 2 and 1 get two bits each. Symbol 18 stands for 11 zeros plus a 7-bit
    // number, so the runs are 138 + 118 = 256 and the next length belongs to the end-of-block
    // symbol.
    return dynamicBlock(distances, "002200000000000202")
        .code("11")
        .number(138 - 11, 7)
        .code("11")
        .number(118 - 11, 7);
}

TEST(GzInflate, ReadsWhatZlibWrites)
{
    // zlib looks back 32506 bytes at most, so a repeat at 32500 still becomes matches close to the
    // limit.
    const std::string farRepeat = noise(32500);
    const std::string texts[] = {"",
                                 "a",
                                 prose(300000),
                                 noise(100000),
                                 std::string(200000, 'z'),
                                 farRepeat + farRepeat + farRepeat};
    for (const std::string& text : texts) {
        for (const int level : {0, 1, 9})
            expectDecodes(zlibMember(text, level), text);
        for (const int strategy : {Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED})
            expectDecodes(zlibMember(text, 6, strategy), text);
    }
}

TEST(GzInflate, FindsTheTrailerWhereverTheInputBufferEnds)
{
    const std::string text = prose(200);
    const std::string member = zlibMember(text);
    for (size_t before = 1; before < member.size(); ++before) {
        std::string padded = member;
        padded[3] = 0x10; // a comment follows the header
        // Header, comment and its zero fill all but `before` bytes of the first buffer. The
        // buffer's end thus moves through the deflate data and the trailer, one byte each time.
        expectDecodes(padded.insert(10, std::string(kGzInputSize - 11 - before, '#') + '\0'), text);
    }
}

TEST(GzInflate, ReachesBackAWholeWindow)
{
    const std::string past = noise(32768);
    // A stored block of 0x8000 bytes fills the window. Then comes length symbol 285, which is 258,
    // and distance symbol 29, which is 24577 + 8191 = 32768, the farthest that deflate allows.
    const std::string stream =
        "\0\0\x80\xFF\x7F"s + past +
        lastBlock(1).code("11000101").code("11101").number(8191, 13).code("0000000").bytes();
    const Outcome outcome = runCodec(stream, [](int in, int out) {
        gzUseDescriptors(in, out);
        EXPECT_EQ(gzInflate(), DecodeResult::Ok);
    });
    EXPECT_TRUE(outcome.data == past + past.substr(0, 258));
}

TEST(GzInflate, JudgesHandMadeBlocks)
{
    // In "no distance code", 01 gives the end symbol one bit, 00 gives the only distance none, and
    // 0 ends the block. In "before the start", one 'a' is followed by a match at distance 2.
    const struct {
        const char* what;
        Bits bits;
        int result;
        const char* message = "";
    } cases[] = {
        {"no distance code", blockWithoutLiterals(1).code("01").code("00").code("0"), 0},
        {"one distance code", blockWithoutLiterals(1).code("01").code("01").code("0"), 0},
        {"the unused half of a lone code", blockWithoutLiterals(1).code("01001"), 1},
        {"stored length", lastBlock(0).number(0, 5).number(1, 16).number(1, 16), 1},
        {"block type", lastBlock(3), 2},
        {"287 literal codes", lastBlock(2).number(30, 5), 1},
        {"31 distance codes", lastBlock(2).number(0, 5).number(30, 5), 1},
        {"length symbol 286", lastBlock(1).code("11000110"), 1},
        {"distance symbol 30", lastBlock(1).code("10010001").code("0000001").code("11110"), 1},
        {"before the start", lastBlock(1).code("10010001").code("0000001").code("00001"), 1},
        {"empty spelling", dynamicBlock(1, "0000"), 1},
        {"over-subscribed spelling", dynamicBlock(1, "1110"), 2},
        {"repeat of nothing", dynamicBlock(1, "1001").code("1"), 1},
        {"run past the end", blockWithoutLiterals(1).code("11"), 1},
        {"incomplete literals", blockWithoutLiterals(1).code("1000"), 1,
         " incomplete literal tree\n"},
        {"incomplete distances", blockWithoutLiterals(1).code("0110"), 1,
         " incomplete distance tree\n"},
        {"over-subscribed distances", blockWithoutLiterals(3).code("01010101"), 2},
    };
    for (const auto& test : cases) {
        int result = -1;
        // The zeros behind the block keep a decoder that reads ahead from meeting the end of the
        // input first.
        const Outcome outcome = runCodec(test.bits.bytes() + "\0\0\0\0"s, [&](int in, int out) {
            gzUseDescriptors(in, out);
            result = static_cast<int>(gzInflate());
        });
        EXPECT_EQ(result, test.result) << test.what;
        EXPECT_EQ(outcome.messages, test.message) << test.what;
    }
}

TEST(GzInflate, SurvivesDamage)
{
    expectSurvivesDamage(zlibMember(prose(1000), 1), 1);
}

} // namespace
