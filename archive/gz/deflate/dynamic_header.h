// The opening of a dynamic block, which describes the block's two codes: their lengths, with runs
// folded, in a third code that is itself described first.

#pragma once

#include "archive/gz/deflate/bit_writer.h"
#include "archive/gz/deflate/huffman.h"

class DynamicHeader {
public:
    // Both codes must outlive the header.
    DynamicHeader(const HuffmanCode& literals, const HuffmanCode& distances);

    // In bits.
    uint64_t size() const;

    void send(BitWriter& output) const;

private:
    void gzScanTree(CodeLengths lengths);
    void gzSendTree(CodeLengths lengths, BitWriter& output) const;

    CodeLengths literalLengths_;
    CodeLengths distanceLengths_;
    std::array<uint32_t, rfc1951::kCodeLengthSymbols> frequencies_{};
    HuffmanCode code_;
    unsigned codeLengthCount_ = rfc1951::kCodeLengthSymbols; // how many of code_'s are sent
};
