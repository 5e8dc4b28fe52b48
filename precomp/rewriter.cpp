// Rules are applied one at a time, leftmost first, and every change restarts the scan: what one
// rule writes may be the start of another.

#include "precomp/rewriter.h"

namespace precomp {
namespace {

// "* text" is a comment, and so is "** text", which the lexer has read as a power sign.
bool beginsComment(const tSpcString& token)
{
    return token.type == TokenType::Star || token.type == TokenType::Power;
}

void dropIfComment(tTknString& statement)
{
    if (beginsComment(statement.TokenAt(0)))
        statement.tokens.Clear();
}

// After these a "[" cannot be an index.
bool expectsOperand(TokenType type)
{
    using enum Production;
    constexpr TokenType kOperators[] = {Dollar,     Greater, GreaterEqual, Less, LessEqual,
                                        EqualEqual, Comma,   NotEqual,     Plus, Minus,
                                        OpenParen,  Equal,   Assign};
    return std::ranges::find(kOperators, type) != std::end(kOperators);
}

// Up to the first "[" nothing changes, and most statements have none: looking for it alone costs
// half as much a token as the whole test.
void quoteBracketStrings(tTknString& statement)
{
    const auto isOpening = [](const tSpcString* token) {
        return token->type == TokenType::OpenBracket;
    };
    const auto first = std::ranges::find_if(statement.tokens, isOpening);
    if (first == statement.tokens.end())
        return;
    bool inString = false;
    TokenType previous = first == statement.tokens.begin() ? TokenType::None : first[-1]->type;
    for (tSpcString* token : std::ranges::subrange(first, statement.tokens.end())) {
        const bool opens = token->type == TokenType::OpenBracket && expectsOperand(previous);
        if (opens || (inString && token->type == TokenType::CloseBracket)) {
            token->SetText("\"");
            token->type = TokenType::None;
            inString = opens;
        }
        previous = token->type;
    }
}

// The ";" that end a statement. One at either end of a statement has nothing to split off and
// stays, and a comment takes all that follows it.
// The token after a ";" is never one. The search runs over the tokens themselves, as it looks at
// every token of every statement on every pass.
void findSeparators(const tTknString& statement, std::vector<int>& separators)
{
    const TokenList& tokens = statement.tokens;
    constexpr int kShortestSplit = 3;
    if (tokens.Count() < kShortestSplit)
        return;
    const auto isSemicolon = [](const tSpcString* token) {
        return token->type == TokenType::Semicolon;
    };
    const auto last = tokens.end() - 1;
    for (auto at = tokens.begin() + 1; (at = std::find_if(at, last, isSemicolon)) != last;
         at += 2) {
        separators.push_back(static_cast<int>(at - tokens.begin()));
        if (beginsComment(*at[1]) || at + 1 == last)
            break;
    }
}

// Each piece becomes a further statement of the one before it. `cuts` is room to use.
void splitAtSemicolons(tTknString& statement, std::vector<int>& cuts)
{
    std::unique_ptr<tTknString> rest;
    for (findSeparators(statement, cuts); !cuts.empty(); cuts.pop_back()) {
        auto piece = std::make_unique<tTknString>(statement.number);
        piece->tokens.Splice(0, statement.tokens, cuts.back() + 1);
        statement.tokens.Remove(cuts.back());
        if (rest)
            piece->statements.Add(std::move(rest));
        rest = std::move(piece);
    }
    if (rest)
        statement.statements.Insert(0, std::move(rest));
}

} // namespace

bool Rewriter::rewrite(tTknString& statement)
{
    try {
        for (int pass = 0; pass < kMaxPasses; ++pass)
            if (!rewriteOnce(statement))
                return true;
        return false;
    } catch (const RunawayExpansion&) {
        return false;
    }
}

bool Rewriter::rewriteOnce(tTknString& statement)
{
    workspace_.allowance.payForScanning(statement.tokens.Count());
    dropIfComment(statement);
    if (bracketStrings_)
        quoteBracketStrings(statement);
    splitAtSemicolons(statement, separators_);
    return applyDefineOrTranslate(statement) || applyCommand(statement);
}

bool Rewriter::applyDefineOrTranslate(tTknString& statement)
{
    int index = 0;
    for (const tSpcString* word : statement.tokens) {
        if (applyBest(tables_.defines, *word, index, statement) ||
            applyBest(tables_.translates, *word, index, statement))
            return true;
        ++index;
    }
    return false;
}

bool Rewriter::applyCommand(tTknString& statement)
{
    return !statement.tokens.IsEmpty() &&
           applyBest(tables_.commands, *statement.tokens.First(), kWholeStatement, statement);
}

inline bool Rewriter::applyBest(const tXChgArray& table, const tSpcString& word, int start,
                                tTknString& statement)
{
    if (!table.MayMatch(word))
        return false;
    table.FindRange(word, candidates_);
    return table.FindBest(workspace_, candidates_, start, statement);
}

} // namespace precomp
