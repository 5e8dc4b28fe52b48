// One automaton in the "XLSS" format: an expression list of a lexer, whose input is characters,
// or a look-ahead of a parser, whose input is tokens. State 0 is the start.

#pragma once

#include "parser/image.h"

class SSLexDfa {
public:
    static constexpr uint32_t kNoState = 0xFFFFFFFF;

    // The transitions on bytes as a matrix, a row of 256 cells for each state, one row after the
    // other: the cell of a state and a byte is at (state << kRowShift | byte). The cells of line
    // ends are marked, so that a scan can count lines at no cost for the other bytes.
    static constexpr uint32_t kRowShift = 8;
    static constexpr uint16_t kNoRow = 0xFFFF;
    static constexpr uint16_t kLineEnd = 0x8000;
    static constexpr uint16_t kRowState = 0x7FFF;
    // Only a DFA of at most this many states has the matrix.
    static constexpr uint32_t kMostIndexedStates = kRowState;

    // A scan tests the kLineEnd bit alone to find both rare cells, a line end and a missing
    // transition, so kNoRow must carry it. A state must fit below the bit, where kRowState takes
    // it out, and must not read as kNoRow even with the bit. A missing transition, cut to a cell,
    // is kNoRow.
    static_assert((kNoRow & kLineEnd) == kLineEnd && (kRowState & kLineEnd) == 0);
    static_assert(kMostIndexedStates - 1 <= kRowState &&
                  ((kMostIndexedStates - 1) | kLineEnd) < kNoRow);
    static_assert(static_cast<uint16_t>(kNoState) == kNoRow);

    // Takes its image off the front of `rest`. Throws SSDamagedImage.
    explicit SSLexDfa(SSByteSpan& rest);

    // Moves `state` on. Without a transition the result is false and the state kNoState.
    bool next(uint32_t& state, uint32_t character) const;

    const SSLexAcceptRecord& acceptRecord(uint32_t state) const { return records_[state]; }
    std::span<const SSLexAcceptRecord> acceptRecords() const { return records_; }

    // Empty when there are too many states for a cell to name.
    std::span<const uint16_t> byteCells() const { return byteCells_; }
    static uint32_t byteCell(uint32_t state, uint8_t byte) { return state << kRowShift | byte; }
    bool accepts(uint32_t state) const { return records_[state].has(AcceptFlag::Accepting); }

private:
    std::span<const SSLexTransition> readRanges(uint32_t offset) const;
    void checkRanges() const;
    void indexBytes();

    SSImage image_;
    std::span<const SSLexAcceptRecord> records_;
    SSVector<std::span<const SSLexTransition>> ranges_; // by state
    SSVector<uint16_t> byteCells_;
};
