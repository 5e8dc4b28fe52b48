// The text that a token is stored with, which is not always the text that was read.

#pragma once

#include "precomp/grammar/productions.h"

#include <optional>
#include <string>
#include <string_view>

namespace precomp {

// A NUL is a control byte that strings cannot keep: it would cut the output short.
std::string withoutNuls(std::string_view text);

// A string read without its quotes, with them back.
std::string quoted(std::string_view read);

// Whether respell() has a spelling for tokens of that type. It is inline because it is asked of
// every token read, and nearly every answer is no.
inline bool isRespelled(TokenType type)
{
    switch (type) {
    case TokenType::NullString:
    case TokenType::NotEqual:
    case TokenType::Power:
    case TokenType::Not:
    case TokenType::Memvar:
    case TokenType::Escaped:
    case TokenType::String:
    case TokenType::SingleQuotedString: return true;
    default: return false;
    }
}

// The spelling of a token of that type that was read as `read`, or nothing when it is the same.
// Synonyms get one spelling, and strings get quotes back, which the lexer has dropped. Only
// tokens of the types that isRespelled() names are asked.
inline std::optional<std::string> respell(TokenType type, std::string_view read)
{
    switch (type) {
    case TokenType::NullString: return "\"\"";
    case TokenType::NotEqual: return read.starts_with('#') ? "#" : "<>";
    case TokenType::Power: return "^";
    case TokenType::Not: return "!";
    case TokenType::Memvar: return "M->";
    case TokenType::Escaped: return withoutNuls(read);
    case TokenType::String:
    case TokenType::SingleQuotedString: return quoted(read);
    default: return std::nullopt;
    }
}

} // namespace precomp
