// Canonical prefix codes (RFC 1951, 3.2.2): the lengths of the codes are enough to tell the codes.

#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr unsigned kLongestPrefixCode = 16;

using CodeLengths = std::span<const uint8_t>; // by symbol; 0 for a symbol without a code
using CodesPerLength = std::array<unsigned, kLongestPrefixCode + 1>;

// The low `length` bits of `code`, at most 16, in reverse order.
constexpr unsigned gzReverseBits(unsigned code, unsigned length)
{
    code = (code & 0x5555) << 1 | (code >> 1 & 0x5555);
    code = (code & 0x3333) << 2 | (code >> 2 & 0x3333);
    code = (code & 0x0F0F) << 4 | (code >> 4 & 0x0F0F);
    code = (code & 0x00FF) << 8 | (code >> 8 & 0x00FF);
    return code >> (kLongestPrefixCode - length);
}

constexpr CodesPerLength countCodes(CodeLengths lengths)
{
    CodesPerLength counts{};
    for (const uint8_t length : lengths)
        counts[length] += length != 0;
    return counts;
}

// Gives each symbol its code, reversed: a code's first bit travels as the lowest.
constexpr void gzGenCodes(CodeLengths lengths, std::span<uint16_t> codes)
{
    const CodesPerLength counts = countCodes(lengths);
    CodesPerLength nextCode{};
    for (unsigned length = 1; length <= kLongestPrefixCode; ++length)
        nextCode[length] = 2 * (nextCode[length - 1] + counts[length - 1]);

    for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
        codes[symbol] = gzReverseBits(nextCode[lengths[symbol]]++, lengths[symbol]);
}
