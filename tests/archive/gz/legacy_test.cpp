/*
 * Checks the decoders for three older formats, LZW, pack and LZH, on streams made by hand or by
 * the harness. Each format has a test for good streams and one for streams that must be refused
 * with a given message. Where a format cannot notice that its end is missing,
 * `expectSurvivesDamage` gets SIZE_MAX and no cut has to be detected. LZW output is tested only
 * for its refusal.
 */
#include "archive/gz/legacy/decoders.h"

#include "tests/archive/gz/harness.h"

namespace {

// Every code is written with 9 bits, so the list must end before the decoder would move on to 10.
// In `flags`, the low five bits are the maximum width and 0x80 is block mode.
std::string lzwOf(char flags, std::initializer_list<unsigned> codes)
{
    Bits bits(Bits::LowestFirst);
    for (const unsigned code : codes)
        bits.number(code, 9);
    return "\x1F\x9D"s + flags + bits.bytes();
}

TEST(GzLzw, DecodesThroughEveryWidthAndAcrossClears)
{
    // In block mode the first new code is 257, here "ab". Code 259 is used before it is complete:
    // it is the previous string "ab" plus its own first letter, "aba".
    expectDecodes(lzwOf('\x90', {'a', 'b', 257, 259}), "abababa");
    expectDecodes(lzwOf('\x90', {}), "");

    const std::string text = prose(30000) + noise(110000) + std::string(3000, 'x');
    for (const unsigned maxWidth : {10, 16}) {
        for (const bool blockMode : {false, true})
            expectDecodes(lzwEncoded(text, maxWidth, blockMode), text);
    }
}

TEST(GzLzw, RejectsBadWidthsAndCodes)
{
    expectRejected(lzwOf('\x91', {'a'}), "compressed with 17 bits, can only handle 16 bits");
    expectRejected(lzwOf('\x88', {'a'}), "corrupt input.");
    expectRejected(lzwOf('\x90', {257}), "corrupt input. Use zcat to recover some data.");

    // After 'a' the next free code is 257, so 258 cannot exist yet. What was decoded before it
    // still reaches standard output, and the advice to use zcat is dropped.
    const Outcome partial = decoded(lzwOf('\x90', {'a', 258}), [] { gzState.toStdout = true; });
    EXPECT_EQ(partial.data, "a");
    EXPECT_EQ(partial.messages, "\nkormix: dir/in: corrupt input.\n");

    const Outcome odd = decoded(lzwOf('\xB0', {'a'}));
    EXPECT_EQ(odd.status, 2);
    EXPECT_EQ(odd.messages, "\nkormix: dir/in: warning, unknown flags 0x20\n");
    expectSurvivesDamage(lzwEncoded(prose(600), 10, true), SIZE_MAX);
}

TEST(GzLzw, CannotBeWritten)
{
    // Both calls fail, but the message appears once.
    const Outcome outcome = runCodec("", [](int in, int out) {
        EXPECT_EQ(gzLzwOutput(in, out), GzStatus::Error);
        EXPECT_EQ(gzLzwOutput(in, out), GzStatus::Error);
    });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.messages, "output in compress .Z format not supported\n");
}

TEST(GzPack, DecodesShortAndLongCodes)
{
    // a is 1, b is 00 and the end is 01.
    const std::string small = packOf(4, "\1\0"s, "ab", "1001101");
    // The bits read 1 00 1 1 01: a, b, a, a and the end. The last level's count is stored as two
    // less than its leaves, hence 0 for b and the end.
    expectDecodes(small, "abaa");
    expectSurvivesDamage(small, 1);

    // One leaf on each level: the nth letter is n - 1 zeros and a one, but the last is all zeros.
    const std::string zeros(13, '0');
    expectDecodes(packOf(3, std::string(13, '\1') + '\0', "abcdefghijklmn",
                         zeros + "0" + "01" + zeros.substr(1) + "1" + zeros + "1"),
                  "nbm");
}

TEST(GzPack, RejectsImpossibleTrees)
{
    // The stream holds four letters but announces five.
    expectRejected(packOf(5, "\1\0"s, "ab", "1001101"), "invalid compressed data--length error");
    expectRejected(packOf(1, std::string(26, '\1'), "", ""), "Huffman code > 32 bits");
    // Two leaves on the first level use up every code, and nothing is left for the second.
    expectRejected(packOf(1, "\2\0"s, "abc", "1"), "too many leaves");
    expectRejected(packOf(1, std::string(8, '\0') + "\xFF\xFF", "", ""), "too many leaves");
    expectRejected(packOf(1, "\0\0"s, "a", "1"), "too few leaves");
    expectRejected(packOf(1, "", "", ""), "too few leaves");
}

TEST(GzLzh, DecodesCodedAndUniformBlocks)
{
    Bits bits(Bits::HighestFirst);
    bits.number(5, 16);
    // The spelling: 0 for the length 2, 10 for one zero, 11 for many zeros. Length 1 is skipped.
    bits.number(5, 5).number(2, 3).number(0, 3).number(2, 3).number(1, 2).number(1, 3);
    // The items: 00 is 'a', 01 is 'b', 10 a match of 3 and 11 a match of 5.
    bits.number(259, 9).code("11").number(97 - 20, 9).code("00");
    bits.code("11").number(157 - 20, 9).code("0").code("10").code("0");
    // The distances: 0 is 2, and 1 is 3 or 4.
    bits.number(3, 4).number(0, 3).number(1, 3).number(1, 3);
    // After "ab", a match of 5 at distance 2 adds "ababa", then comes a 'b', and a match of 3 at
    // distance 3 adds "bab".
    bits.code("00").code("01").code("11").code("0").code("01").code("10").code("1").number(0, 1);
    uniformBlock(bits, 2, 'x');
    // Item 509 is a match of 509 - 253 = 256 bytes, here at distance 1.
    uniformBlock(bits, 200, 509);

    const std::string text = "abababab"
                             "bab" +
                             std::string(2 + 200 * 256, 'x');
    expectDecodes(lzhOf(bits), text);
    // `number` changes `bits` itself, so the checks below see the stream with its final zero.
    expectDecodes(lzhOf(bits.number(0, 16)), text);
    expectSurvivesDamage(lzhOf(bits), SIZE_MAX);
    expectRejected(lzhOf(bits).substr(0, 13), "unexpected end of file");
}

TEST(GzLzh, RejectsBadTablesAndDistances)
{
    const auto opening = [] { return Bits(Bits::HighestFirst).number(1, 16); };
    // The lambda returns a copy, although `uniformBlock` returns a reference to the local `bits`.
    const auto uniform = [](unsigned item, unsigned distance) {
        Bits bits(Bits::HighestFirst);
        return uniformBlock(bits, 1, item, distance);
    };
    // Three codes of one bit are too many, and one of two bits too few. Thirteen ones spell 7 + 10
    // = 17. A run of 511 + 20 zeros overshoots the single item length that is due.
    for (const Bits& bits : {
             opening().number(20, 5),                               // too many lengths
             opening().number(3, 5).code("001001001").number(0, 2), // over-subscribed
             opening().number(1, 5).code("010"),                    // incomplete
             opening().number(1, 5).code("1111111111111"),          // longer than 16
             opening().number(2, 10).number(1, 9).number(511, 9),   // too many zeros
             uniform(510, 0),
             uniform('a', 14),
         })
        expectRejected(lzhOf(bits), "Bad table\n");
    // A match as the very first item has nothing to copy from.
    expectRejected(lzhOf(uniform(256, 0)), "format violated");
}

} // namespace
