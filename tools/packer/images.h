// The two kinds of table as plain data, and the images that the runtime loads them from.

#pragma once

#include "parser/table_format.h"

#include <string>
#include <vector>

namespace packer {

using Image = std::string;

struct DfaState {
    SSLexAcceptRecord accept;
    std::vector<SSLexTransition> transitions;
};

using Dfa = std::vector<DfaState>;

// An "XLSS" image with one expression list for each DFA.
Image lexerImage(const std::vector<Dfa>& lists);

struct ParserState {
    std::vector<SSYaccEntry> actions;
    std::vector<SSYaccEntry> gotos;
};

// A "CYSS" image.
Image parserImage(const std::vector<SSYaccProduction>& productions,
                  const std::vector<ParserState>& states);

} // namespace packer
