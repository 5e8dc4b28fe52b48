/*
 * Appends the spelling of one statement to a text that may already hold others. The joiner puts
 * the tokens together first, and the finished spelling is then corrected: a closing semicolon goes
 * after certain first tokens, and an empty call before another argument list is merged.
 */
#include "precomp/statement_text.h"

#include "precomp/token_joiner.h"

namespace precomp {
namespace {

bool standsBetweenBlanks(TokenType type)
{
    switch (type) {
    case TokenType::Or:
    case TokenType::And:
    case TokenType::True:
    case TokenType::False:
    case TokenType::As: return true;
    default: return false;
    }
}

// Takes one semicolon and the blanks before it, so "x  ;" becomes "x". If only blanks are left,
// npos + 1 wraps to 0 and everything is erased.
void dropFinalSemicolon(std::string& text)
{
    if (!text.ends_with(';'))
        return;
    text.pop_back();
    text.erase(text.find_last_not_of(' ') + 1);
}

// A rule that appends arguments to what already was a call leaves "f()(a)". The first of these
// becomes "f(a)".
void mergeEmptyCall(std::string& text, size_t start)
{
    constexpr std::string_view kEmptyCall = "()";
    constexpr std::string_view kTwoCalls = "()(";
    // This plain search spares most statements the slower scan, which must track quotes so that a
    // "()(" inside a string literal stays.
    if (text.find(kTwoCalls, start) == std::string::npos)
        return;

    char quote = '\0';
    for (size_t at = start; at < text.size(); ++at) {
        if (quote) {
            if (text[at] == quote)
                quote = '\0';
        } else if (text[at] == '"' || text[at] == '\'') {
            quote = text[at];
        } else if (text.compare(at, kTwoCalls.size(), kTwoCalls) == 0) {
            text.erase(at, kEmptyCall.size());
            return;
        }
    }
}

} // namespace

void spellStatement(const tTknString& statement, std::string& text)
{
    const size_t start = text.size();
    {
        // The inner block ends the joiner, which was given `text`, before the corrections below
        // change it.
        TokenJoiner joiner(text, statement.tokens);
        for (const tSpcString* token : statement.tokens) {
            if (standsBetweenBlanks(token->type))
                joiner.appendBetweenBlanks(*token);
            else
                joiner.append(*token);
        }
    }

    const TokenType first = statement.TokenAt(0).type;
    if (first == TokenType::End || first == TokenType::Next)
        dropFinalSemicolon(text);
    mergeEmptyCall(text, start);
}

} // namespace precomp
