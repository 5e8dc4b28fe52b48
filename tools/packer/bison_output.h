// Parser tables are written as bison sources, but only bison's automaton is used, never its code.
//
// A rule's action is no C, but the name or number of its production: `{ Include }`. A rule
// without one is numbered by its place in the file, from 1. No two rules may share a number, and
// numbers may be left out.
//
// A token takes the number of its name in the token enumeration. Where there is none it keeps the
// number that bison knows it by: that of `%token NUMBER 7`, or the character's code for '+'.
//
// A conflict shifts, and must be owned up to with %expect. The error token cannot be used.

#pragma once

#include "tools/packer/images.h"
#include "tools/packer/numbering.h"

#include <map>
#include <string>
#include <string_view>

namespace packer {

struct Grammar {
    std::vector<SSYaccProduction> productions; // by number
    std::vector<uint32_t> rules;               // the production of each, by bison's rule number
    std::vector<ParserState> states;
    std::map<uint32_t, std::string> spellings; // of the tokens, as C string literals
};

// The grammar in the parser and the XML report that one run of `bison --no-lines` made.
Grammar readGrammar(std::string_view code, std::string_view report, const Numbering& tokens,
                    const Numbering& productions);

} // namespace packer
