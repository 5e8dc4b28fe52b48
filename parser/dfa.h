// One automaton in the "XLSS" format: an expression list of a lexer, whose input is characters,
// or a look-ahead of a parser, whose input is tokens. State 0 is the start.

#pragma once

#include "parser/image.h"

#include <array>

class SSLexDfa {
public:
    static constexpr uint32_t kNoState = 0xFFFFFFFF;

    // The transitions on bytes as a matrix, a row for each state. The cells of line ends are
    // marked, so that a scan can count lines at no cost for the other bytes.
    using ByteRow = std::array<uint16_t, 256>;
    static constexpr uint16_t kNoRow = 0xFFFF;
    static constexpr uint16_t kLineEnd = 0x8000;
    static constexpr uint16_t kRowState = 0x7FFF;

    // Takes its image off the front of `rest`. Throws SSDamagedImage.
    explicit SSLexDfa(SSByteSpan& rest);

    // Moves `state` on. Without a transition the result is false and the state kNoState.
    bool next(uint32_t& state, uint32_t character) const;

    const SSLexAcceptRecord& acceptRecord(uint32_t state) const { return records_[state]; }
    std::span<const SSLexAcceptRecord> acceptRecords() const { return records_; }

    // Empty when there are too many states for a row to name.
    std::span<const ByteRow> byteRows() const { return byteRows_; }
    bool accepts(uint32_t state) const { return records_[state].has(AcceptFlag::Accepting); }

private:
    std::span<const SSLexTransition> readRanges(uint32_t offset) const;
    void indexBytes();

    SSImage image_;
    std::span<const SSLexAcceptRecord> records_;
    SSVector<std::span<const SSLexTransition>> ranges_; // by state
    SSVector<ByteRow> byteRows_;
};
