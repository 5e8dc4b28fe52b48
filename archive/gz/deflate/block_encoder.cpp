/*
 * Keeps the items of a block together with counts of their symbols, so the exact size of each form
 * is known before a bit is written. gzInitTrees starts the stream; then gzTally records items
 * until it returns true or the input ends, and gzFlushBlock writes them and clears the counts for
 * the next block. streamBits_ runs along with the output, so it must grow by just what each form
 * sends, padding included.
 */
#include "archive/gz/deflate/block_encoder.h"

#include "archive/gz/deflate/dynamic_header.h"

#include <numeric>

using namespace rfc1951;

namespace {

constexpr HuffmanCode kFixedLiterals(kFixedLiteralLengths);
constexpr HuffmanCode kFixedDistances(kFixedDistanceLengths);

// The length and its complement, 16 bits each.
constexpr unsigned kStoredHeaderBytes = 2 * sizeof(uint16_t);
constexpr unsigned kItemsBetweenEstimates = 4096;
constexpr int kLowestLevelWithEstimates = 3;

// For the values `first`, `first` + `step` and so on: which of `ranges` each falls in.
constexpr auto rangeIndex(std::span<const SymbolRange> ranges, unsigned first, unsigned step)
{
    std::array<uint8_t, UINT8_MAX + 1> index{};
    unsigned range = 0;
    for (unsigned i = 0; i < index.size(); ++i) {
        // Stops at the last range, which takes all values from its base on.
        while (range + 1 < ranges.size() && ranges[range + 1].base <= first + i * step)
            ++range;
        index[i] = range;
    }
    return index;
}

// Indexed by length less 3, as the items store it: value 8 is length 11, in range 8.
constexpr auto kLengthIndex = rangeIndex(kLengthRanges, kMinMatch, 1);

// Distances up to 256 are looked up one by one, larger ones in steps of 128. Distance 257 gives
// slot 256 / 128 = 2, which stands for 257 to 384, symbol 16. Distance 0 marks a literal and must
// not get here, as the subtraction would wrap.
unsigned distanceSymbol(unsigned distance)
{
    // Beyond the near distances no range is narrower than this.
    constexpr unsigned kFarStep = 128;
    static constexpr auto kNear = rangeIndex(kDistanceRanges, 1, 1);
    static constexpr auto kFar = rangeIndex(kDistanceRanges, 1, kFarStep);
    return distance <= kNear.size() ? kNear[distance - 1] : kFar[(distance - 1) / kFarStep];
}

uint64_t extraBitsOf(std::span<const uint32_t> frequencies, std::span<const SymbolRange> ranges)
{
    uint64_t bits = 0;
    for (size_t i = 0; i < ranges.size(); ++i)
        bits += frequencies[i] * ranges[i].extraBits;
    return bits;
}

constexpr uint64_t wholeBytes(uint64_t bits)
{
    return (bits + CHAR_BIT - 1) / CHAR_BIT;
}

void sendSymbol(BitWriter& output, const HuffmanCode& code, unsigned symbol)
{
    output.gzSendBits(code.codes[symbol], code.lengths[symbol]);
}

// The code and the extra bits behind it go as one number.
void sendValue(BitWriter& output, const HuffmanCode& code, unsigned symbol, SymbolRange range,
               unsigned value)
{
    const unsigned length = code.lengths[symbol];
    // The code is lowest and so goes first. Distance 260 is symbol 16 with base 257, so 3 follows
    // the code in 7 extra bits.
    output.gzSendBits(code.codes[symbol] | (value - range.base) << length,
                      length + range.extraBits);
}

} // namespace

void BlockEncoder::gzInitTrees(GzFileType* fileType)
{
    output_.gzInitBits(gzState.outputDescriptor);
    streamBits_ = 0;
    fileType_ = fileType;
    gzInitBlock();
}

void BlockEncoder::gzInitBlock()
{
    itemCount_ = matchCount_ = 0;
    literalFrequencies_ = {};
    distanceFrequencies_ = {};
    // Each block ends with this symbol once, so it needs a code and has to count towards the size.
    literalFrequencies_[kEndOfBlock] = 1;
}

bool BlockEncoder::gzTally(unsigned distance, uint8_t value, int64_t blockLength)
{
    // There is no bounds check: once the block is full and true is returned, gzFlushBlock must
    // come before the next item.
    items_[itemCount_++] = {static_cast<uint16_t>(distance), value};
    if (distance == 0) {
        ++literalFrequencies_[value];
    } else {
        ++matchCount_;
        ++literalFrequencies_[kFirstLengthSymbol + kLengthIndex[value]];
        ++distanceFrequencies_[distanceSymbol(distance)];
    }
    return itemCount_ == kMaxItems ||
           (itemCount_ % kItemsBetweenEstimates == 0 && paysToEndEarly(blockLength));
}

// A block that halves its input with few matches has done well: new codes may suit what follows.
bool BlockEncoder::paysToEndEarly(int64_t blockLength) const
{
    if (gzState.level < kLowestLevelWithEstimates || matchCount_ >= itemCount_ / 2)
        return false;
    // A rough guess at 8 bits an item, plus the distances in the fixed codes. With 4096 items,
    // 1000 of them matches of 5 code bits and 10 extra bits, that is 47768 bits or 5971 bytes, so
    // the block ends if it covers at least 11944 bytes.
    const int64_t bits = itemCount_ * CHAR_BIT + kFixedDistances.cost(distanceFrequencies_) +
                         extraBitsOf(distanceFrequencies_, kDistanceRanges);
    return bits / CHAR_BIT < blockLength / 2;
}

GzFileType BlockEncoder::guessFileType() const
{
    constexpr unsigned kFirstTextByte = '\a';
    constexpr unsigned kFirstHighByte = 128;
    const auto occurrences = [this](unsigned first, unsigned end) {
        return std::reduce(&literalFrequencies_[first], &literalFrequencies_[end]);
    };
    // Only literals are counted, not the bytes that matches cover. With 400 from the text range,
    // 100 others still make text and 101 make binary.
    const unsigned text = occurrences(kFirstTextByte, kFirstHighByte);
    const unsigned other = occurrences(0, kEndOfBlock) - text;
    return other > text / 4 ? GzFileType::Binary : GzFileType::Text;
}

uint64_t BlockEncoder::itemBits(const HuffmanCode& literals, const HuffmanCode& distances) const
{
    return literals.cost(literalFrequencies_) + distances.cost(distanceFrequencies_) +
           extraBitsOf(std::span(literalFrequencies_).subspan(kFirstLengthSymbol), kLengthRanges) +
           extraBitsOf(distanceFrequencies_, kDistanceRanges);
}

uint64_t BlockEncoder::gzFlushBlock(const uint8_t* data, uint64_t length, bool last)
{
    // Has to run while the counts are those of this block; gzInitBlock clears them below.
    if (fileType_ && *fileType_ == GzFileType::Unknown)
        *fileType_ = guessFileType();

    const HuffmanCode literals = gzBuildTree(literalFrequencies_, kMaxCodeLength);
    const HuffmanCode distances = gzBuildTree(distanceFrequencies_, kMaxCodeLength);
    const DynamicHeader header(literals, distances);

    const uint64_t dynamicBits = kBlockHeaderBits + header.size() + itemBits(literals, distances);
    const uint64_t fixedBits = kBlockHeaderBits + itemBits(kFixedLiterals, kFixedDistances);
    const uint64_t storedBytes = kStoredHeaderBytes + length;

    // A tie goes to the stored form, and below to the fixed codes over the dynamic ones. The upper
    // limit is there because a stored block has 16 bits for its length.
    if (data && length <= kMaxStoredLength &&
        storedBytes <= wholeBytes(std::min(fixedBits, dynamicBits))) {
        beginBlock(BlockType::Stored, last);
        output_.gzCopyBlock(data, length, true);
        // The data starts on a byte boundary, so the padding counts too: 10 bits before, 3 of
        // block header and 100 bytes of data make 2 + 104 bytes, or 848 bits.
        streamBits_ = (wholeBytes(streamBits_ + kBlockHeaderBits) + storedBytes) * CHAR_BIT;
    } else if (wholeBytes(fixedBits) <= wholeBytes(dynamicBits)) {
        beginBlock(BlockType::Fixed, last);
        gzCompressBlock(kFixedLiterals, kFixedDistances);
        streamBits_ += fixedBits;
    } else {
        beginBlock(BlockType::Dynamic, last);
        header.send(output_);
        gzCompressBlock(literals, distances);
        streamBits_ += dynamicBits;
    }

    gzInitBlock();
    // A byte begun by this block is completed by the next one, so it is not counted yet: 13 bits
    // are 1 byte here, but 2 after the last block, which is padded.
    if (!last)
        return streamBits_ / CHAR_BIT;
    output_.gzFlushBits();
    return wholeBytes(streamBits_);
}

void BlockEncoder::beginBlock(BlockType type, bool last)
{
    output_.gzSendBits(last, 1);
    output_.gzSendBits(static_cast<unsigned>(type), kBlockTypeBits);
}

void BlockEncoder::gzCompressBlock(const HuffmanCode& literals, const HuffmanCode& distances)
{
    for (const auto [distance, value] : std::span(items_.data(), itemCount_)) {
        if (distance == 0) {
            sendSymbol(output_, literals, value);
            continue;
        }
        const unsigned lengthIndex = kLengthIndex[value];
        // Items hold the length less 3, while the ranges start at real lengths, hence the
        // addition.
        sendValue(output_, literals, kFirstLengthSymbol + lengthIndex, kLengthRanges[lengthIndex],
                  value + kMinMatch);
        const unsigned symbol = distanceSymbol(distance);
        sendValue(output_, distances, symbol, kDistanceRanges[symbol], distance);
    }
    sendSymbol(output_, literals, kEndOfBlock);
}
