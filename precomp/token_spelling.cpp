#include "precomp/token_spelling.h"

namespace precomp {

std::string withoutNuls(std::string_view text)
{
    std::string kept(text);
    std::erase(kept, '\0');
    return kept;
}

std::optional<std::string> respell(TokenType type, std::string_view read)
{
    switch (type) {
    case TokenType::NullString: return "\"\"";
    case TokenType::NotEqual: return read.starts_with('#') ? "#" : "<>";
    case TokenType::Power: return "^";
    case TokenType::Not: return "!";
    case TokenType::Memvar: return "M->";
    case TokenType::Escaped: return withoutNuls(read);
    case TokenType::String:
    case TokenType::SingleQuotedString: {
        const char quote = read.find('"') == std::string_view::npos ? '"' : '\'';
        return quote + withoutNuls(read) + quote;
    }
    default: return std::nullopt;
    }
}

} // namespace precomp
