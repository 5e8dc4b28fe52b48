/*
 * Tests the gzip compressor from two sides: zlib reads back its output and sets the measure for
 * its size, while hand-built bits and headers pin down exact bytes. Several tests go through
 * runCodec() or compressed(), which start from a fresh gzState; others drive Deflater,
 * BlockEncoder or the Huffman builder directly. The generated inputs use fixed seeds, so they
 * repeat from run to run.
 */
#include "archive/gz/compress.h"

#include "archive/gz/deflate/deflater.h"
#include "lib_base/files/descriptor.h"
#include "tests/archive/gz/harness.h"

#include <fcntl.h>

namespace {

constexpr size_t kHeaderSize = 10;
constexpr size_t kTrailerSize = 8;

// Holds only for a member without a saved name, which would lengthen the header beyond ten bytes.
std::string dataOf(const std::string& member)
{
    return member.substr(kHeaderSize, member.size() - kHeaderSize - kTrailerSize);
}

TEST(GzCompress, ZlibReadsWhatEveryLevelWrites)
{
    const std::string farRepeat = noise(32500);
    const std::string texts[] = {
        "",
        "a",
        "abcabcabc",
        prose(300000),
        noise(100000),
        prose(65536),
        prose(65535),
        prose(65274),
        std::string(200000, '\0'),
        farRepeat + farRepeat + farRepeat,
        prose(40000) + noise(70000) + prose(40000),
    };
    for (int level = 1; level <= 9; ++level) {
        for (const std::string& text : texts)
            EXPECT_TRUE(zlibText(compressed(text, level).data) == text)
                << level << " " << text.size();
    }
}

TEST(GzCompress, EveryLevelIsAboutAsTightAsZlibs)
{
    const std::string text = prose(300000);
    for (int level = 1; level <= 9; ++level) {
        const double expected = zlibMember(text, level).size();
        EXPECT_NEAR(compressed(text, level).data.size(), expected, expected / 100) << level;
    }
    // Noise does not shrink, so it should go out in stored blocks; the bound leaves five bytes for
    // each of four, 100038 in all.
    EXPECT_LE(compressed(noise(100000)).data.size(), 100000 + kHeaderSize + kTrailerSize + 4 * 5);
}

TEST(GzCompress, TheHeaderCarriesNameTimeAndLevel)
{
    const Outcome named = runCodec("", [](int in, int out) {
        gzState.saveName = true;
        gzState.timeStamp = 0x104030201;
        gzCompress(in, out);
    });
    // The time keeps its low 32 bits, 0x04030201, written lowest byte first, and the name loses
    // its directory. The last ten bytes are an empty block and a trailer of zeros.
    EXPECT_EQ(named.data, "\x1F\x8B\x08\x08\x01\x02\x03\x04\0\x03in\0\x03\0\0\0\0\0\0\0\0\0"s);
    EXPECT_EQ(gzState.headerBytes, 21);
    EXPECT_EQ(compressed("", 1).data.substr(3, 7), "\0\0\0\0\0\x04\x03"s);
    EXPECT_EQ(compressed("", 9).data.substr(3, 7), "\0\0\0\0\0\x02\x03"s);

    for (const int level : {0, 10})
        EXPECT_EQ(compressed("x", level).messages, "\nkormix: dir/in: bad pack level\n");
}

TEST(GzCompress, ARunIsItsFirstBytesAndMatchesAtDistanceOne)
{
    // Two literals, as the first position is never matched; then 258 bytes, and the block's end.
    Bits expected(Bits::LowestFirst);
    // A final block with fixed codes: numbers go in lowest bit first, Huffman codes from their
    // first digit. 2 + 258 makes the 260 bytes.
    expected.number(1, 1).number(1, 2).code("10010001").code("10010001");
    expected.code("11000101").code("00000").code("0000000");
    EXPECT_EQ(dataOf(compressed(std::string(260, 'a')).data), expected.bytes());
}

TEST(GzCompress, AShortMatchFromFarBackStaysLiterals)
{
    // Triples that come again after a gap, as they were or, to match nothing, back to front.
    const auto gainsByRepeat = [](size_t gap) {
        // Thirty groups of four bytes make 120, so each triple returns at a distance of 120 plus
        // the gap: 4096, then 4097. The differing < and > stop a match from growing past three
        // bytes.
        std::string first, same, reversed;
        for (unsigned seed = 1; seed <= 30; ++seed) {
            const std::string triple = noise(3, seed);
            first += '<' + triple;
            same += '>' + triple;
            reversed += '>' + std::string(triple.rbegin(), triple.rend());
        }
        first.append(gap, '.');
        return compressed(first + same).data.size() < compressed(first + reversed).data.size();
    };
    EXPECT_TRUE(gainsByRepeat(4096 - 120));
    EXPECT_FALSE(gainsByRepeat(4097 - 120));
}

TEST(GzCompress, AReadErrorIsNotTheEndOfTheInput)
{
    const Outcome outcome = runCodec("", [](int, int out) {
        Descriptor directory;
        directory.reset(open("/", O_RDONLY));
        gzCompress(directory.get(), out);
    });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.messages, HasSubstr("dir/in: Is a directory"));
}

TEST(GzCompress, TheReportedLengthIsWhatWasWritten)
{
    uint64_t reported = 0;
    const Outcome outcome = runCodec(prose(200000) + noise(70000) + "end", [&](int in, int out) {
        // No header or trailer is written here, so the file holds the deflated data alone; its
        // size is right only after the final flush.
        gzUseDescriptors(in, out);
        const auto deflater = std::make_unique<Deflater>();
        uint8_t flags = 0;
        deflater->gzInitMatcher(6, flags);
        reported = deflater->gzDeflate();
        gzFlushOutput();
    });
    EXPECT_EQ(reported, outcome.data.size());
}

TEST(GzCompress, TheFirstBlockSettlesAnUnknownFileType)
{
    // One control byte beside five text bytes still passes as text; two odd bytes beside four
    // letters do not.
    for (const auto& [bytes, expected] :
         {std::pair("text\n\1", GzFileType::Text), {"text\1\x80", GzFileType::Binary}}) {
        GzFileType type = GzFileType::Unknown;
        const auto encoder = std::make_unique<BlockEncoder>();
        encoder->gzInitTrees(&type);
        for (const char byte : std::string_view(bytes))
            encoder->gzTally(0, byte, 0);
        encoder->gzFlushBlock(nullptr, 6, true);
        EXPECT_EQ(type, expected);
    }
}

TEST(Huffman, CodesStayCompleteWhenTheirLengthIsLimited)
{
    // Frequencies that grow like this make the deepest tree there is.
    std::vector<uint32_t> frequencies = {1, 1};
    while (frequencies.size() < 30) {
        // Each new frequency is the sum of the last two, so every merge adds one level: n symbols
        // reach depth n - 1 until the limit cuts in.
        frequencies.push_back(frequencies.end()[-1] + frequencies.end()[-2]);
        for (const unsigned limit : {7, 15}) {
            const HuffmanCode code = gzBuildTree(frequencies, limit);
            const CodeLengths lengths = code.usedLengths();
            EXPECT_EQ(std::ranges::max(lengths), std::min<size_t>(limit, frequencies.size() - 1));
            EXPECT_TRUE(std::is_sorted(lengths.rbegin(), lengths.rend() - 2));
            EXPECT_EQ(DecodeTable().gzBuildTables(lengths, 30, {}, 6), DecodeResult::Ok);
        }
    }
    // A single used symbol gets a partner, so that two one-bit codes complete the code.
    const uint32_t lonely[] = {0, 0, 0, 9};
    const HuffmanCode padded = gzBuildTree(lonely, 15);
    EXPECT_TRUE(std::ranges::equal(padded.usedLengths(), std::array{1, 0, 0, 1}));
}

} // namespace
