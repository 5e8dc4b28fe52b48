#include "frontend/literals.h"

#include "frontend/plain_text.h"

std::string EscapeSingleQuotes(std::string_view text)
{
    return replaced(text, "'", "' + CHR(39) + '");
}

char ChooseQuote(std::string& text)
{
    const size_t firstSingle = text.find('\'');
    if (firstSingle == text.npos)
        return '\'';
    if (text.find('"') < firstSingle) {
        text = EscapeSingleQuotes(text);
        return '\'';
    }
    text = replaced(text, "\"", "\" + CHR(34) + \"");
    return '"';
}

std::string literalOf(std::string_view text)
{
    std::string body(text);
    const char quote = ChooseQuote(body);
    return quote + body + quote;
}
