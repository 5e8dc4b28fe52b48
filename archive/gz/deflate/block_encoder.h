// Collects the literals and matches of a block, and writes the block in whichever of the three
// forms is shortest: stored, in the fixed codes, or in codes made for it.

#pragma once

#include "archive/gz/deflate/bit_writer.h"
#include "archive/gz/deflate/huffman.h"

enum class GzFileType : uint16_t { Binary = 0, Text = 1, Unknown = 0xFFFF };

class BlockEncoder {
public:
    // Starts a stream. If `fileType` points at Unknown, the first block's bytes settle it.
    void gzInitTrees(GzFileType* fileType = nullptr);

    // Records a match with its length less 3 as `value`, or at distance 0 a literal. `blockLength`
    // is how much input the block has covered so far. True when the block should end here.
    bool gzTally(unsigned distance, uint8_t value, int64_t blockLength);

    // Writes the block, whose input was `length` bytes at `data`; without `data` it cannot be
    // stored. Returns the bytes that the stream has taken so far.
    uint64_t gzFlushBlock(const uint8_t* data, uint64_t length, bool last);

private:
    static constexpr unsigned kMaxItems = 32767;

    struct Item {
        uint16_t distance;
        uint8_t value;
    };

    void gzInitBlock();
    bool paysToEndEarly(int64_t blockLength) const;
    GzFileType guessFileType() const;
    uint64_t itemBits(const HuffmanCode& literals, const HuffmanCode& distances) const;
    void beginBlock(rfc1951::BlockType type, bool last);
    void gzCompressBlock(const HuffmanCode& literals, const HuffmanCode& distances);

    BitWriter output_;
    uint64_t streamBits_ = 0;
    GzFileType* fileType_ = nullptr;

    std::array<Item, kMaxItems> items_{};
    unsigned itemCount_ = 0;
    unsigned matchCount_ = 0;
    std::array<uint32_t, rfc1951::kLiteralSymbols> literalFrequencies_{};
    std::array<uint32_t, rfc1951::kDistanceSymbols> distanceFrequencies_{};
};
