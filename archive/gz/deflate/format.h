// The alphabets and fixed codes of RFC 1951, shared by both directions.

#pragma once

#include "archive/gz/decode_table.h"

#include <algorithm>
#include <array>

namespace rfc1951 {

inline constexpr unsigned kMinMatch = 3;
inline constexpr unsigned kMaxMatch = 258;
inline constexpr unsigned kMaxCodeLength = 15;
inline constexpr unsigned kMaxStoredLength = UINT16_MAX;

enum class BlockType { Stored = 0, Fixed = 1, Dynamic = 2 };
inline constexpr unsigned kBlockTypeBits = 2;
inline constexpr unsigned kBlockHeaderBits = 1 + kBlockTypeBits; // after the last-block bit

// One alphabet holds the literal bytes, the end of the block and the match lengths.
inline constexpr unsigned kEndOfBlock = 256;
inline constexpr unsigned kFirstLengthSymbol = 257;
inline constexpr unsigned kLengthSymbols = 29;
inline constexpr unsigned kLiteralSymbols = kFirstLengthSymbol + kLengthSymbols;
inline constexpr unsigned kDistanceSymbols = 30;

// Ranges that follow each other from `base` on. Two groups have no extra bits, and each further
// group has one more than the last.
template <size_t Count>
constexpr std::array<SymbolRange, Count> widening(uint16_t base, unsigned groupSize)
{
    std::array<SymbolRange, Count> ranges{};
    for (unsigned i = 0; i < Count; ++i) {
        const uint8_t extraBits = std::max(i / groupSize, 1u) - 1;
        ranges[i] = {base, extraBits};
        base += 1 << extraBits;
    }
    return ranges;
}

inline constexpr auto kDistanceRanges = widening<kDistanceSymbols>(1, 2);
inline constexpr auto kLengthRanges = [] {
    auto ranges = widening<kLengthSymbols>(kMinMatch, 4);
    ranges.back() = {kMaxMatch, 0};
    return ranges;
}();

// Both fixed codes have two members more than there are symbols.
inline constexpr auto kFixedLiteralLengths = [] {
    constexpr std::pair<unsigned, uint8_t> kFromSymbolOn[] = {{0, 8}, {144, 9}, {256, 7}, {280, 8}};
    std::array<uint8_t, kLiteralSymbols + 2> lengths{};
    for (const auto& [symbol, length] : kFromSymbolOn)
        std::fill(lengths.begin() + symbol, lengths.end(), length);
    return lengths;
}();
inline constexpr auto kFixedDistanceLengths = [] {
    std::array<uint8_t, kDistanceSymbols + 2> lengths{};
    lengths.fill(5);
    return lengths;
}();

// A dynamic block sends the lengths of its two codes in a third code, whose symbols are the lengths
// themselves and three kinds of run.
inline constexpr unsigned kRepeatPrevious = 16;
inline constexpr unsigned kFewZeros = 17;
inline constexpr unsigned kManyZeros = 18;
inline constexpr unsigned kCodeLengthSymbols = 19;
inline constexpr unsigned kMaxCodeLengthCodeLength = 7;
inline constexpr unsigned kCodeLengthCodeLengthBits = 3;
inline constexpr uint8_t kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr SymbolRange runRange(unsigned symbol)
{
    constexpr SymbolRange kRuns[] = {{3, 2}, {3, 3}, {11, 7}};
    return kRuns[symbol - kRepeatPrevious];
}

// The three counts that open a dynamic block.
inline constexpr SymbolRange kLiteralCountField = {kFirstLengthSymbol, 5};
inline constexpr SymbolRange kDistanceCountField = {1, 5};
inline constexpr SymbolRange kCodeLengthCountField = {4, 4};

} // namespace rfc1951
