// The library's four tables. The build packs them from the .l and .y files in this folder. Each is
// loaded on first use and never changes, so any number of lexers and parsers may share it.

#pragma once

#include "parser/lex_table.h"
#include "parser/yacc_table.h"

#include <cstdint>

namespace precomp {

// Lines, directives and the tokens of statements.
const SSLexTable& preprocessorLexTable();
const SSYaccTable& preprocessorYaccTable();

// The whole language, by which the checker finds the end of an expression.
const SSLexTable& checkerLexTable();
const SSYaccTable& checkerYaccTable();

// A token as its grammar spells it, or null for a number that is none of the grammar's tokens.
const char* preprocessorTokenSpelling(uint32_t token);
const char* checkerTokenSpelling(uint32_t token);

} // namespace precomp
