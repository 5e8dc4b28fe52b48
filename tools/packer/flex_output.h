// Lexer tables are written as flex sources, but only flex's automaton is used, never its code.
//
// INITIAL is expression list 0, and the start conditions (%x) are the next lists in the order of
// their declaration. The longest match wins, then the earlier rule. Text that no rule covers is
// an invalid token. An action is no C, but one line of these steps:
//
//     token(T)    the text is a lexeme with the token T, a name or a number
//     drop        the text makes no lexeme
//     enter(L)    push the list of the start condition L
//     back        pop the current list; together with enter(L), switch to L
//
// Anchors and trailing context live in flex's code, so they cannot be used. Every list also drops
// the start-of-input marker that a file consumer delivers first.

#pragma once

#include "tools/packer/images.h"
#include "tools/packer/numbering.h"

#include <string_view>

namespace packer {

// The expression lists in a scanner made by `flex --full --8bit --noline`.
std::vector<Dfa> readScanner(std::string_view code, const Numbering& tokens);

} // namespace packer
