// One automaton in the "XLSS" format: an expression list of a lexer, whose input is characters,
// or a look-ahead of a parser, whose input is tokens. State 0 is the start.

#pragma once

#include "parser/image.h"

#include <array>

enum class AcceptFlag : uint32_t {
    LeadingLineEnd = 0x02, // the first character is a line end and no part of the lexeme
    Pop = 0x08,            // together with Push: switch lists
    Accepting = 0x10,
    Push = 0x20,
    Ignore = 0x40,
    GiveBack = 0x80, // the last character is a line end and goes back to the input
    Reduce = 0x100,  // of a look-ahead: the token is a production, not a state
    Keyword = 0x200,
    ParserToken = 0x400,
};

// What a state makes of the text that led to it.
struct SSLexAcceptRecord {
    uint32_t token;
    uint32_t list;
    uint32_t flags;
    uint32_t keywordTable;
    uint32_t parserToken;
    uint32_t reserved[2];

    bool has(AcceptFlag flag) const { return flags & static_cast<uint32_t>(flag); }
};

class SSLexDfa {
public:
    static constexpr uint32_t kNoState = 0xFFFFFFFF;

    // The transitions on bytes as a matrix, a row for each state.
    using ByteRow = std::array<uint16_t, 256>;
    static constexpr uint16_t kNoRow = 0xFFFF;

    // Takes its image off the front of `rest`. Throws SSDamagedImage.
    explicit SSLexDfa(SSByteSpan& rest);

    // Moves `state` on. Without a transition the result is false and the state kNoState.
    bool next(uint32_t& state, uint32_t character) const;

    const SSLexAcceptRecord& acceptRecord(uint32_t state) const { return records_[state]; }
    std::span<const SSLexAcceptRecord> acceptRecords() const { return records_; }

    // Empty when there are too many states for a row to name.
    std::span<const ByteRow> byteRows() const { return byteRows_; }

private:
    struct Range {
        uint32_t low;
        uint32_t high;
        uint32_t next;
    };

    std::span<const Range> readRanges(uint32_t offset) const;
    void indexBytes();

    SSImage image_;
    std::span<const SSLexAcceptRecord> records_;
    SSVector<std::span<const Range>> ranges_; // by state
    SSVector<ByteRow> byteRows_;
};
