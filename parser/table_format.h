// The stored forms of the two kinds of table, for the loaders and for the packer that writes them.
// Everything is little-endian, and an offset counts bytes from the start of the image it is in.

#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "images are used as they are stored");

// ---- "XLSS", a lexer table: the header, then the DFAs, keyword tables and character classes

inline constexpr uint32_t kLexTableMagic = 0x53534C58;

// The character that a file delivers before its first byte.
inline constexpr uint32_t kStartOfInput = 0xFFFFFFFF;

struct SSLexTableHeader {
    uint32_t dfaCount = 0;
    uint32_t magic = kLexTableMagic;
    uint32_t keywordTableCount = 0;
    uint32_t classTableCount = 0;
    uint32_t reserved[5] = {};
};

// Each state has an accept record, and an offset that leads to a count and that many transitions.
struct SSLexDfaHeader {
    uint32_t magic = kLexTableMagic;
    uint32_t length = 0;
    uint32_t reserved[8] = {};
    uint32_t stateCount = 0;
    uint32_t lengthAgain = 0;
    uint32_t stateOffsetsAt = 0;
    uint32_t acceptRecordsAt = 0;
    uint32_t moreReserved[8] = {};
};

// On the characters from `low` through `high`. Those of a state ascend and do not overlap.
struct SSLexTransition {
    uint32_t low;
    uint32_t high;
    uint32_t next;
};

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
    uint32_t token = 0;
    uint32_t list = 0;
    uint32_t flags = 0;
    uint32_t keywordTable = 0;
    uint32_t parserToken = 0;
    uint32_t reserved[2] = {};

    bool has(AcceptFlag flag) const { return flags & static_cast<uint32_t>(flag); }
    void set(AcceptFlag flag) { flags |= static_cast<uint32_t>(flag); }
};

// ---- "CYSS", a parser table: the header, an offset for each state, the productions, the states,
// and the look-ahead DFAs

inline constexpr uint32_t kYaccTableMagic = 0x53535943;

// The two tokens that the parser makes up itself.
inline constexpr uint32_t kEndToken = 0xFFFFFFFF;
inline constexpr uint32_t kErrorToken = 0xFFFFFFFE;

inline constexpr uint32_t kFirstNonterminal = 0x4000;

struct SSYaccTableHeader {
    uint32_t magic = kYaccTableMagic;
    uint16_t productionCount = 0;
    uint16_t lookaheadCount = 0;
    uint32_t stateCount = 0;
    uint32_t firstStateAt = 0;
    uint32_t productionsAt = 0;
};

struct SSYaccProduction {
    uint32_t popCount = 0;
    uint32_t leftSide = 0;
};

enum class StateFlag : uint32_t {
    MarkedTokensResume = 1, // after an error: those whose action has kResumes
    HasErrorState = 2,
    AllTokensResume = 4,
    NoEntries = 8,
};

// Followed by the actions, then the gotos, then one entry more with HasErrorState.
struct SSYaccStateHeader {
    uint32_t flags = 0;
    uint32_t gotoCount = 0;
    uint32_t actionCount = 0;
};

// An action word and its token, or a goto's state and its nonterminal.
struct SSYaccEntry {
    uint32_t word;
    uint32_t symbol;
};

// An action word. Of its kinds the first that is set counts; a word of no kind is a syntax error.
struct SSYaccAction {
    static constexpr uint32_t kResumes = 0x80000000;
    static constexpr uint32_t kShift = 0x40000000;
    static constexpr uint32_t kReduce = 0x20000000;
    static constexpr uint32_t kAccept = 0x10000000;
    static constexpr uint32_t kLookahead = 0x08000000;
    static constexpr uint32_t kOperand = 0x07FFFFFF; // the state, production or DFA
};
