#include "precomp/checker.h"

#include "precomp/grammar/checker_tokens.h"
#include "precomp/grammar/grammars.h"
#include "precomp/token_joiner.h"

#include "lib_base/text/ascii.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace precomp {
namespace {

// The first ")" of the range that closes nothing, or one past the range.
int findStrayParenthesis(const tTknString& line, int start, int end)
{
    int depth = 0;
    for (int index = start; index <= end; ++index) {
        const TokenType type = line.tokens[index]->type;
        depth += (type == TokenType::OpenParen) - (type == TokenType::CloseParen);
        if (depth < 0)
            return index;
    }
    return end + 1;
}

// Writes the range in parentheses, which makes it a statement, and notes each token's place.
void spell(tTknString& line, int start, int end, std::string& text)
{
    text = "(";
    {
        TokenJoiner joiner(text, std::span(line.tokens).subspan(start, end + 1 - start));
        for (int index = start; index <= end; ++index) {
            tSpcString& token = *line.tokens[index];
            joiner.append(token);
            token.offset = static_cast<int>(joiner.size()) - token.Length();
        }
    }
    text += ')';
}

// The lexer reports a string from after its quote, so a token that begins one character earlier
// counts too. That also catches a token of one character just before the offending one.
int findTokenAt(const tTknString& line, int start, int end, int64_t offset)
{
    for (int index = start; index <= end; ++index) {
        const int64_t begins = line.tokens[index]->offset;
        if (begins == offset || begins == offset - 1)
            return index;
    }
    return end + 1;
}

// Whether the token is one that the checker reads as a number, which is an expression by itself.
bool isWholeNumber(std::string_view token)
{
    return !token.empty() && std::ranges::all_of(token, isAsciiDigit);
}

// A string in double quotes, which the checker reads as one token.
bool isPlainString(const tSpcString& token)
{
    const std::string_view text = token.view();
    return token.type == TokenType::String && text.size() >= 2 && text.front() == '"' &&
           text.find('"', 1) == text.size() - 1;
}

bool isBinaryOperator(TokenType type)
{
    // A local copy keeps the readers below compiled as they were measured; the member searched in
    // place leads the compiler to inline them otherwise.
    constexpr std::array kOperators = std::to_array(AYaccClass::kPlainOperators);
    return std::ranges::find(kOperators, type) != kOperators.end();
}

} // namespace

AYaccClass::AYaccClass()
    : grammar_(checkerYaccTable()), consumer_("", ConsumerType::Text),
      lexer_(consumer_, checkerLexTable())
{
    setLex(lexer_);
    setTable(grammar_);
}

AYaccClass::Result AYaccClass::Check(std::string_view text)
{
    program_.assign(text) += '\n';
    try {
        if (const std::optional<Result> result = recognize())
            return *result;
        return parseInFull();
    } catch (const SSException& failure) {
        if (failure.code() != static_cast<int32_t>(SSError::InvalidToken))
            throw;
        return {Result::InvalidToken};
    }
}

// The grammar has no actions, so the parse needs nothing but its states. Run on a plain stack of
// state numbers, a step costs a few table reads, where the parser runtime makes, counts and frees a
// stack element for it, which took most of a check. Whatever this loop does not know, a look-ahead
// or a table that leads nowhere, is left to the runtime: nullopt.
std::optional<AYaccClass::Result> AYaccClass::recognize()
{
    // The runtime's lexeme for the end of the text has this line and offset 0.
    constexpr uint32_t kEndOfTextLine = 0xFFFFFFFF;

    consumer_.setText(program_);
    lexer_.reset();
    states_.assign(1, 0);
    SSRef<SSLexLexeme> lexeme = lexer_.nextLexeme();
    for (;;) {
        const uint32_t token = lexeme ? lexeme->tokenForParser() : kEndToken;
        const uint32_t word = grammar_.action(states_.back(), token);
        const uint32_t operand = word & SSYaccAction::kOperand;
        if (word & SSYaccAction::kShift) {
            if (!lexeme || operand >= grammar_.stateCount())
                return std::nullopt;
            states_.push_back(operand);
            lexeme = lexer_.nextLexeme();
        } else if (word & SSYaccAction::kReduce) {
            const SSYaccProduction& production = grammar_.production(operand);
            if (production.popCount >= states_.size())
                return std::nullopt;
            states_.resize(states_.size() - production.popCount);
            const uint32_t target = grammar_.gotoState(states_.back(), production.leftSide);
            if (target >= grammar_.stateCount())
                return std::nullopt;
            states_.push_back(target);
        } else if (word & SSYaccAction::kAccept) {
            return Result{};
        } else if (word & SSYaccAction::kLookahead) {
            return std::nullopt;
        } else if (!lexeme) {
            return Result{Result::SyntaxError, kEndOfTextLine, 0};
        } else {
            return Result{Result::SyntaxError, lexeme->line(), lexeme->offset()};
        }
    }
}

AYaccClass::Result AYaccClass::parseInFull()
{
    consumer_.setText(program_);
    lexer_.reset();
    reset();
    result_ = {};
    parse();
    return result_;
}

bool AYaccClass::CheckExpression(tTknString& line, int start, int& end)
{
    // Rules ask about many a lone argument, a sum or a comparison of them, or a call, and a parse
    // costs thousands of instructions.
    if (int next = start; readList(line, next, end, 0) && next == end + 1) {
        assert(parsesWhole(line, start, end) &&
               "the shortcut takes only what the parse takes whole");
        return true;
    }
    if (const int stray = findStrayParenthesis(line, start, end); stray <= end) {
        end = stray - 1;
        return true;
    }

    spell(line, start, end, expression_);
    const Result result = Check(expression_);
    if (result.outcome == Result::SyntaxError)
        end = findTokenAt(line, start, end, result.offset) - 1;
    return result.outcome != Result::InvalidToken;
}

#ifndef NDEBUG
// What the shortcut takes must be what the parse takes, and builds with assertions hold it to that
// for every range that it takes. The places that spell() notes in the tokens are read by no one
// but a later check, which notes its own first, so such a build writes what any other one does.
// Elsewhere this does not exist, lest a second call keep spell() out of line.
bool AYaccClass::parsesWhole(tTknString& line, int start, int end)
{
    spell(line, start, end, expression_);
    return Check(expression_).outcome == Result::Valid;
}
#endif

// Names, numbers and strings joined by arithmetic and comparison operators, calls of named
// functions with lists of these, and lists of all of them, are expressions whatever the names
// are: every one of them parses (tests/precomp/grammar tries them, and builds with assertions
// parse each range that is taken this way). Each of these reads one such form from token `at` on,
// no further than `end`, and leaves `at` after it; false when there is none.
bool AYaccClass::readList(const tTknString& line, int& at, int end, int depth)
{
    for (;;) {
        if (!readExpression(line, at, end, depth))
            return false;
        if (at > end || line.tokens[at]->type != TokenType::Comma)
            return true;
        ++at;
    }
}

bool AYaccClass::readExpression(const tTknString& line, int& at, int end, int depth)
{
    for (;;) {
        if (!readOperand(line, at, end, depth))
            return false;
        if (at > end || !isBinaryOperator(line.tokens[at]->type))
            return true;
        ++at;
    }
}

bool AYaccClass::readOperand(const tTknString& line, int& at, int end, int depth)
{
    // Calls nested deeper than this are left to the parse, which keeps its stack on the heap.
    constexpr int kDeepestCall = 16;

    const auto takes = [&](TokenType type) {
        const bool isThere = at <= end && line.tokens[at]->type == type;
        at += isThere;
        return isThere;
    };
    if (at > end)
        return false;
    const tSpcString& token = *line.tokens[at++];
    if (isWholeNumber(token) || isPlainString(token))
        return true;
    if (!isName(token))
        return false;
    if (!takes(TokenType::OpenParen) || takes(TokenType::CloseParen))
        return true;
    return depth < kDeepestCall && readList(line, at, end, depth + 1) &&
           takes(TokenType::CloseParen);
}

// A name is an expression by itself, but many a word that looks like one is a keyword to the
// checker. Its lexer tells which in a few dozen instructions a character.
bool AYaccClass::isName(const tSpcString& token)
{
    if (token.type != TokenType::Identifier)
        return false;
    const std::string_view word = token.view();
    if (const auto known = names_.find(word); known != names_.end())
        return known->second;
    const bool isName = lexesAsName(word);
    names_.emplace(word, isName);
    return isName;
}

bool AYaccClass::lexesAsName(std::string_view word)
{
    consumer_.setText(program_.assign(word) += '\n');
    lexer_.reset();
    try {
        const SSRef<SSLexLexeme> name = lexer_.nextLexeme();
        const SSRef<SSLexLexeme> after = lexer_.nextLexeme();
        return name && name->token() == static_cast<uint32_t>(CheckerToken::Identifier) && after &&
               after->token() == static_cast<uint32_t>(CheckerToken::EndOfLine);
    } catch (const SSException& failure) {
        if (failure.code() != static_cast<int32_t>(SSError::InvalidToken))
            throw;
        return false;
    }
}

// Failing is this parser's everyday answer, too common for an exception.
int AYaccClass::syntaxError(uint32_t, SSLexLexeme& lexeme)
{
    result_ = {Result::SyntaxError, lexeme.line(), lexeme.offset()};
    return kFailure;
}

} // namespace precomp
