// The text that a token is stored with, which is not always the text that was read.

#pragma once

#include "precomp/grammar/productions.h"

#include <optional>
#include <string>
#include <string_view>

namespace precomp {

// A NUL is a control byte that strings cannot keep: it would cut the output short.
std::string withoutNuls(std::string_view text);

// The spelling of a token of that type that was read as `read`, or nothing when it is the same.
// Synonyms get one spelling, and strings get quotes back, which the lexer has dropped.
std::optional<std::string> respell(TokenType type, std::string_view read);

} // namespace precomp
