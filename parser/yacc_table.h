// An LALR(1) table in the "CYSS" format: productions, each state's actions and gotos, and DFAs for
// the states where one token of look-ahead does not decide. Once loaded it never changes, so any
// number of parsers can share it. Every state, production and DFA that it names exists.

#pragma once

#include "parser/dfa.h"

struct SSYaccState {
    uint32_t flags = 0;
    uint32_t errorState = 0; // entered on the error token
    std::span<const SSYaccEntry> actions;
    std::span<const SSYaccEntry> gotos;

    bool has(StateFlag flag) const { return flags & static_cast<uint32_t>(flag); }
};

class SSYaccTable : public SSExceptionPresent {
public:
    // What action() and gotoState() give when the state has no entry.
    static constexpr uint32_t kNoAction = 0;
    static constexpr uint32_t kNoGoto = 0xFFFFFFFF;

    // Copies the image. A damaged one raises ReadYaccTable, or InvalidLexTable for a damaged
    // look-ahead DFA, with `name`; the table then has no states.
    SSYaccTable(std::span<const uint8_t> image, const char* name);

    // Also raises OpenYaccTable.
    explicit SSYaccTable(const char* path);

    virtual ~SSYaccTable() = default;

    uint32_t stateCount() const { return static_cast<uint32_t>(stateOffsets_.size()); }
    SSYaccState state(uint32_t index) const;
    const SSYaccProduction& production(uint32_t index) const { return productions_[index]; }
    const SSLexDfa& lookahead(uint32_t index) const { return lookaheads_[index]; }

    uint32_t action(uint32_t state, uint32_t token) const
    {
        if (actions_.covers(token)) [[likely]]
            return actions_.at(state, token);
        return searchActions(state, token);
    }

    uint32_t gotoState(uint32_t state, uint32_t nonterminal) const
    {
        if (gotos_.covers(nonterminal)) [[likely]]
            return gotos_.at(state, nonterminal);
        return searchGotos(state, nonterminal);
    }

private:
    // The entries of all states as a matrix, for a run of symbols that covers any usual grammar.
    // Where the matrix would be out of all proportion to the image, as when many states share one
    // record, it is left empty and the entries are searched in the image.
    struct Index {
        uint32_t firstSymbol = 0;
        uint32_t width = 0;
        SSVector<uint32_t> cells;

        // Two steps rather than a pointer that may be null: the parser asks for every action, and
        // the test of the pointer cost as much as the rest.
        bool covers(uint32_t symbol) const { return symbol - firstSymbol < width; }
        uint32_t at(uint32_t state, uint32_t symbol) const
        {
            return cells[size_t{state} * width + (symbol - firstSymbol)];
        }
    };
    using Entries = std::span<const SSYaccEntry> SSYaccState::*;

    void load(const char* name);
    SSYaccState readState(size_t& offset) const;
    template <typename Soundness>
    uint32_t checkEntries(Entries entries, uint32_t firstSymbol, Soundness sound) const;
    bool soundAction(uint32_t word) const;
    bool soundGoto(uint32_t word) const;
    void checkLookahead(const SSLexDfa& dfa) const;
    Index makeIndex(Entries entries, uint32_t firstSymbol, uint32_t width, uint32_t mask,
                    uint32_t missing) const;
    uint32_t searchActions(uint32_t state, uint32_t token) const;
    uint32_t searchGotos(uint32_t state, uint32_t nonterminal) const;

    SSImage image_;
    std::span<const SSYaccProduction> productions_;
    std::span<const uint32_t> stateOffsets_;
    SSVector<SSLexDfa> lookaheads_;
    Index actions_;
    Index gotos_;
};
