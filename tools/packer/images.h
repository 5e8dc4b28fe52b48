// The two kinds of table as plain data, and their stored forms.

#pragma once

#include <cstdint>
#include <vector>

namespace packer {

// Every field of an image is, or shares, a 32-bit word.
using Image = std::vector<uint32_t>;

struct Accept {
    uint32_t token = 0;
    uint32_t list = 0;
    uint32_t flags = 0; // none: the state does not accept
};

struct Range {
    uint32_t low;
    uint32_t high;
    uint32_t next;
};

struct DfaState {
    Accept accept;
    std::vector<Range> ranges; // ascending
};

using Dfa = std::vector<DfaState>;

// An "XLSS" image with one expression list for each DFA.
Image lexerImage(const std::vector<Dfa>& lists);

struct Production {
    uint32_t length = 0;
    uint32_t leftSide = 0;
};

// An action word and its token, or a goto's state and its nonterminal.
struct Entry {
    uint32_t target;
    uint32_t symbol;
};

struct ParserState {
    std::vector<Entry> actions;
    std::vector<Entry> gotos;
};

// A "CYSS" image.
Image parserImage(const std::vector<Production>& productions,
                  const std::vector<ParserState>& states);

} // namespace packer
