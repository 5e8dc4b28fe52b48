/*
 * Builds the tables in three steps: judge() checks that the lengths can form a code, allocate()
 * sizes the tables and links the subtables, and enter() fills in each symbol. The links must be in
 * place before any long code is entered. Codes have their first bit lowest, so masking a code
 * gives its slot in the first table.
 */
#include "archive/gz/decode_table.h"

#include <algorithm>
#include <new>

namespace {

using Entry = DecodeTable::Entry;
using Kind = DecodeTable::Kind;

// Also bounds the array of subtable widths that allocate() keeps on the stack.
constexpr unsigned kMaxWidth = 12;

// A code of length n claims one part in 2^n of all bit patterns.
DecodeResult judge(CodeLengths lengths)
{
    constexpr uint64_t kAllPatterns = uint64_t{1} << kLongestPrefixCode;
    uint64_t claimed = 0;
    unsigned longest = 0;
    for (const unsigned length : lengths) {
        if (length > kLongestPrefixCode)
            return DecodeResult::Invalid;
        // Lengths 1, 2, 2 claim 1/2 + 1/4 + 1/4, a complete code; 1, 2 leave a quarter unused, and
        // 1, 1, 1 claim too much.
        claimed += length == 0 ? 0 : kAllPatterns >> length;
        longest = std::max(longest, length);
    }
    if (claimed > kAllPatterns)
        return DecodeResult::Invalid;
    // A longest length of 0 or 1 lets an empty code and a lone one-bit code pass as Ok.
    return claimed == kAllPatterns || longest <= 1 ? DecodeResult::Ok : DecodeResult::Incomplete;
}

Entry meaningOf(uint16_t symbol, uint8_t codeLength, unsigned simpleCount,
                std::span<const SymbolRange> ranges)
{
    if (symbol < simpleCount)
        return {codeLength, 0, Kind::Simple, symbol};
    if (symbol - simpleCount >= ranges.size())
        return {codeLength, 0, Kind::Invalid, 0};
    const SymbolRange range = ranges[symbol - simpleCount];
    return {codeLength, range.extraBits, Kind::Range, range.base};
}

} // namespace

DecodeResult DecodeTable::gzBuildTables(CodeLengths lengths, unsigned simpleCount,
                                        std::span<const SymbolRange> ranges, unsigned width)
{
    // Freed before the checks, so that after a failure isBuilt() is false and no old table is left
    // in use.
    gzFreeTables();
    const DecodeResult verdict = judge(lengths);
    if (verdict == DecodeResult::Invalid || lengths.size() > kMaxSymbols)
        return DecodeResult::Invalid;

    width_ = std::min(width, kMaxWidth);
    firstLevelMask_ = lowBits(SIZE_MAX, width_);
    uint16_t codes[kMaxSymbols];
    gzGenCodes(lengths, codes);
    if (!allocate(lengths, codes))
        return DecodeResult::OutOfMemory;

    for (uint16_t symbol = 0; symbol < lengths.size(); ++symbol) {
        // Length 0 means that the symbol does not occur. Entered all the same, it would overwrite
        // every slot from its code on.
        if (lengths[symbol] != 0)
            enter(codes[symbol], meaningOf(symbol, lengths[symbol], simpleCount, ranges));
    }
    return verdict;
}

// Makes the tables, all invalid but for the links to the subtables. Long codes that start alike
// share one, as wide as the longest of them needs.
bool DecodeTable::allocate(CodeLengths lengths, std::span<const uint16_t> codes)
{
    const size_t firstLevelSize = firstLevelMask_ + 1;
    uint8_t subtableWidths[1 << kMaxWidth];
    std::fill_n(subtableWidths, firstLevelSize, 0);
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        uint8_t& subtableWidth = subtableWidths[codes[symbol] & firstLevelMask_];
        // With a first table 9 bits wide, codes of 11 and 13 bits that share a prefix raise this
        // to 2 and then to 4, for a subtable of 16 entries.
        if (lengths[symbol] > width_ + subtableWidth)
            subtableWidth = lengths[symbol] - width_;
    }

    size_t size = firstLevelSize;
    for (const uint8_t subtableWidth : std::span(subtableWidths, firstLevelSize))
        size += subtableWidth == 0 ? 0 : size_t{1} << subtableWidth;
    // The parentheses zero the entries, which makes them Kind::Invalid: bit patterns without a
    // code are recognised that way.
    entries_.reset(new (std::nothrow) Entry[size]());
    if (!entries_)
        return false;

    uint16_t start = firstLevelSize;
    for (size_t prefix = 0; prefix < firstLevelSize; ++prefix) {
        if (const uint8_t subtableWidth = subtableWidths[prefix]) {
            entries_[prefix] = {0, subtableWidth, Kind::Subtable, start};
            start += 1 << subtableWidth;
        }
    }
    return true;
}

// A code that is shorter than its table is wide fills every slot that starts with it.
void DecodeTable::enter(unsigned code, Entry entry)
{
    std::span table(entries_.get(), firstLevelMask_ + 1);
    unsigned length = entry.codeLength;
    if (length > width_) {
        const Entry link = table[code & firstLevelMask_];
        table = {entries_.get() + link.value, size_t{1} << link.extraBits};
        // The first table has already used up these bits; the subtable is indexed by the rest.
        code >>= width_;
        length -= width_;
    }
    // The bits above the code may be anything: code 1 of length 2 in a table of 16 fills slots 1,
    // 5, 9 and 13.
    for (size_t slot = code; slot < table.size(); slot += size_t{1} << length)
        table[slot] = entry;
}
