// A prefix code turned into tables, so that a symbol is found in one look-up or, for the rare long
// code, in two.

#pragma once

#include "archive/gz/bit_reader.h"
#include "archive/gz/prefix_code.h"

#include <memory>

enum class DecodeResult {
    Ok = 0,
    Incomplete = 1, // a code that leaves bit patterns unused, or data that makes no sense
    Invalid = 2,    // a code with too many or too long members, or an unknown kind of block
    OutOfMemory = 3,
};

// A symbol that stands for a range of values: extra bits after its code say which.
struct SymbolRange {
    uint16_t base;
    uint8_t extraBits;
};

class DecodeTable {
public:
    static constexpr unsigned kMaxSymbols = 512;

    enum class Kind : uint32_t { Invalid, Simple, Range, Subtable };

    struct Entry {
        Entry() = default;
        Entry(unsigned codeLength, unsigned extraBits, Kind kind, unsigned value)
            : codeLength(codeLength), extraBits(extraBits), kind(kind), value(value)
        {
        }

        uint32_t codeLength : 8; // the whole code's
        uint32_t extraBits : 6;  // that follow the code, or that index the subtable
        Kind kind : 2;
        uint32_t value : 16; // a simple symbol, the base of a range, or where a subtable starts
    };

    // The first `simpleCount` symbols stand for themselves, the next ones for `ranges`, and any
    // beyond are invalid. `width` bits index the first table. A code with no members is accepted,
    // and so is a single code of one bit. The table can be used after Ok and after Incomplete.
    DecodeResult gzBuildTables(CodeLengths lengths, unsigned simpleCount,
                               std::span<const SymbolRange> ranges, unsigned width);

    void gzFreeTables() { entries_.reset(); }
    bool isBuilt() const { return entries_ != nullptr; }

    // The entry of the code that `bits` start with, lowest bit first. Never a Subtable.
    Entry find(uint64_t bits) const
    {
        const Entry entry = entries_[bits & firstLevelMask_];
        if (entry.kind != Kind::Subtable) [[likely]]
            return entry;
        return entries_[entry.value + lowBits(bits >> width_, entry.extraBits)];
    }

    // The same, taking the code from the bits that `input` has ready.
    Entry take(BitReader& input) const
    {
        const Entry entry = find(input.peek());
        input.drop(entry.codeLength);
        return entry;
    }

private:
    bool allocate(CodeLengths lengths, std::span<const uint16_t> codes);
    void enter(unsigned code, Entry entry);

    std::unique_ptr<Entry[]> entries_; // the first table, then the subtables
    size_t width_ = 0;
    size_t firstLevelMask_ = 0;
};
