// The actions that collect statements: their tokens go to the line they stand on.
//
// Nothing is expanded yet. A rule of the main source applies from its line on, so expansion waits
// for the writer.

#include "precomp/preprocessor.h"

#include "precomp/grammar/preprocessor_tokens.h"
#include "precomp/token_spelling.h"
#include "preprocessor.y.rules.h"

namespace precomp {
namespace {

using enum Production;

// Appends the token of a symbol, if it has one, to the list of another.
void collect(Payload& list, std::unique_ptr<tSpcString> token)
{
    if (token)
        list.tokens.Add(std::move(token));
}

} // namespace

// Out of line, where the cell pool is reached, so that a reduction or shift that takes a kept
// element saves no registers for it.
tQueltPreStackElement* QueltPreYaccClass::newElement()
{
    return new tQueltPreStackElement;
}

// The tokens of a directive are collected, while those of a statement are already on their line.
void QueltPreYaccClass::collectFirstToken(Production, Payload& result)
{
    if (reading_.inDirective)
        collect(result, std::move(result.token));
}

void QueltPreYaccClass::collectNextToken(Production, Payload& result)
{
    if (reading_.inDirective)
        collect(result, std::move(payloadOf(tables::kNextToken).token));
}

void QueltPreYaccClass::collectFirstParameter(Production, Payload& result)
{
    collect(result, std::move(result.token));
}

void QueltPreYaccClass::collectNextParameter(Production, Payload& result)
{
    collect(result, std::move(payloadOf(tables::kNextParameter).token));
}

// The symbol is looked up once, as it is for every run of blanks. Nearly always a token has taken
// the pending spacing, and the previous one is as empty: both then stay as they are.
void QueltPreYaccClass::takeBlanks(Production, Payload&)
{
    const SSLexLexeme& blanks = lexemeOf(0);
    reading_.line = lineOf(blanks);
    if (reading_.previousSpacing.Ref() != reading_.pendingSpacing.Ref())
        reading_.previousSpacing = std::move(reading_.pendingSpacing);
    reading_.pendingSpacing = reading_.words->share(blanks.text());
}

tTknString& QueltPreYaccClass::enterLineOf(int index)
{
    reading_.line = lineOf(index);
    return file_.lines.Line(reading_.line);
}

// A ";" stays with the statement it ends, and the tokens after it go to a new one.
//
// Inline in storeToken, its only caller: a call for every token read cost more in saved
// registers and in handing the token over than the append itself.
inline void QueltPreYaccClass::AppendToken(std::unique_ptr<tSpcString>&& token)
{
    tTknString& line = file_.lines.Line(reading_.line);
    tTknString& statement = line.statements.IsEmpty() ? line : *line.statements.Last();
    if (statement.tokens.Capacity() == 0)
        statement.tokens.SetCapacity(kShortTokenList);
    if (statement.tokens.Add(std::move(token))->type == Semicolon)
        line.statements.Emplace(line.number);
}

// Nearly every token keeps the text that it was read with. The others are spelled out of line,
// where the string that their spelling needs costs the common path no saved registers.
void QueltPreYaccClass::storeToken(TokenType type, Payload& result)
{
    const SSLexLexeme& lexeme = lexemeOf(0);
    if (isRespelled(type) || isPercentWord(type)) [[unlikely]]
        return storeRespelledToken(type, lexeme, result);
    storeToken(lexeme.text(), type, lexeme, result);
}

void QueltPreYaccClass::storeRespelledToken(TokenType type, const SSLexLexeme& lexeme,
                                            Payload& result)
{
    const std::string_view read = lexeme.text();
    const auto spelling = isPercentWord(type) && !reading_.inDirective
                              ? percentWordArgument(type, read)
                              : respell(type, read);
    storeToken(spelling ? *spelling : read, type, lexeme, result);
}

inline void QueltPreYaccClass::storeToken(std::string_view text, TokenType type,
                                          const SSLexLexeme& lexeme, Payload& result)
{
    // The pending spacing moves into the token as it is made, and a moved string is left empty:
    // assigned afterwards, it cost a temporary and a release of the new token's own empty spacing.
    auto token = makeToken(text, type, lexeme, std::move(reading_.pendingSpacing));
    if (type == Semicolon && token->spacing.IsEmpty())
        token->spacing = reading_.words->share(" ");

    if (reading_.inDirective)
        result.token = std::move(token);
    else
        AppendToken(std::move(token));
}

// What has been read moves down a line, so a statement ends up on the last of its lines.
void QueltPreYaccClass::continueLine(Production, Payload&)
{
    tTknString& line = enterLineOf(0);
    tTknString& nextLine = file_.lines.Line(reading_.line + 1);
    if (!nextLine.tokens.IsEmpty())
        failAssertion();
    line.isRuleLine = true;
    nextLine.tokens.Swap(line.tokens);
    nextLine.statements.Swap(line.statements);
}

// A line continued by its line end alone reads as if a blank stood there.
void QueltPreYaccClass::continueLineWithBlank(Production production, Payload& result)
{
    reading_.pendingSpacing = reading_.words->share(" ");
    continueLine(production, result);
}

void QueltPreYaccClass::endLine(Production production, Payload&)
{
    tTknString& line = enterLineOf(production == EmptyLine ? 0 : tables::kLineEnd);
    if (production == EmptyLine && line.text.find("//") != std::string_view::npos)
        line.isRuleLine = true;
    reading_.pendingSpacing.Clear();
    DropStackPayload(symbol(0));
}

} // namespace precomp
