// Choosing the shortest prefix code for the symbols of a block.

#pragma once

#include "archive/gz/deflate/format.h"

// The code of one alphabet, as the encoder needs it.
struct HuffmanCode {
    static constexpr size_t kCapacity = rfc1951::kFixedLiteralLengths.size();

    constexpr HuffmanCode() = default;
    constexpr explicit HuffmanCode(CodeLengths given)
    {
        std::ranges::copy(given, lengths.begin());
        gzGenCodes(given, codes);
    }

    // The lengths up to the last symbol that has a code.
    CodeLengths usedLengths() const;

    // The bits that the codes of so many symbols take.
    uint64_t cost(std::span<const uint32_t> frequencies) const;

    std::array<uint8_t, kCapacity> lengths{};
    std::array<uint16_t, kCapacity> codes{};
};

// A complete code with no member longer than `maxLength`. It has at least two members, even if
// fewer symbols occur.
HuffmanCode gzBuildTree(std::span<const uint32_t> frequencies, unsigned maxLength);
