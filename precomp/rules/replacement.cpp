/*
 * Tokens of a result gather in output_ while the statement stays as it was, so markers can still
 * copy matched tokens by index. The order is begin, then the appends, then finish, which alone
 * changes the statement. One object serves many results, as begin resets the state that they
 * share.
 */
#include "precomp/rules/replacement.h"

namespace precomp {

void Replacement::begin(tTknString& statement, int start)
{
    statement_ = &statement;
    start_ = start;
    output_.Delete(0, output_.Count());
    // A command's words keep their own spacing, so the layout counts as taken from the start.
    layoutTaken_ = start < 0;
    apart_ = statement.TokenAt(start).HasBlankBefore();
    stringifying_ = false;
}

void Replacement::finish()
{
    tTknString& statement = *statement_;
    if (start_ < 0) {
        // The ";" after a command survives it.
        for (; !statement.AtEnd(); statement.Advance())
            append(statement.CurrentToken());
    } else if (apart_ && !statement.AtEnd()) {
        // The noted blank is still pending only if the result produced no token to carry it, so it
        // passes to the token after the match.
        statement.tokens[statement.CurrentIndex()]->stoodApart = true;
    }
    statement.ReplaceTokens(start_, output_);
}

tSpcString& Replacement::append(const tSpcString& token)
{
    allowance_.payForWriting(token);
    return taken(*output_.Add(TokenList::Owned(new (tokenPool_) tSpcString(token))));
}

tSpcString& Replacement::append(const tString& text, TokenType type, tString spacing)
{
    allowance_.payForWriting(text, spacing);
    return taken(*output_.Add(
        TokenList::Owned(new (tokenPool_) tSpcString(text, type, std::move(spacing)))));
}

tSpcString& Replacement::taken(tSpcString& token)
{
    // The exchange clears the note, so only the first token after it is marked.
    token.stoodApart |= std::exchange(apart_, false);
    return token;
}

tSpcString& Replacement::appendLiteral(const tSpcString& word)
{
    tSpcString& copy = append(word);
    if (!std::exchange(layoutTaken_, true))
        copy.spacing = statement_->TokenAt(start_).spacing;
    return copy;
}

tSpcString& Replacement::appendText(std::string_view text)
{
    return append(text.empty() ? tString() : tString(text), TokenType::None, tString());
}

void Replacement::beginStringify()
{
    stringifying_ = true;
    quoteBoundaries_.clear();
}

tSpcString& Replacement::appendQuoteBoundary()
{
    return *quoteBoundaries_.emplace_back(&appendText());
}

const std::vector<tSpcString*>& Replacement::endStringify()
{
    // The next beginStringify empties the returned list, so the caller must use it before then.
    stringifying_ = false;
    return quoteBoundaries_;
}

} // namespace precomp
