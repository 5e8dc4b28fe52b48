// The language checker knows where an expression ends. It is a parser for the whole language that
// has no actions: it reads a range of tokens, and the expression ends where the parse fails.

#pragma once

#include "parser/consumer.h"
#include "parser/parser.h"
#include "precomp/grammar/lexers.h"
#include "precomp/source_line.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace precomp {

class AYaccClass final : public SSYacc {
public:
    struct Result {
        enum { Valid, SyntaxError, InvalidToken } outcome = Valid;
        // Of the token at which a syntax error was seen.
        uint32_t line = 0;
        uint32_t offset = 0;
    };

    AYaccClass();

    // Parses `text` and a line end as a program.
    Result Check(std::string_view text);

    // Moves `end` back to the last token of the expression that begins at `start`, which is before
    // `start` when none does. A list of expressions counts as one. False, with `end` as it was,
    // when the tokens hold something that the language has no token for.
    bool CheckExpression(tTknString& line, int start, int& end);

    // The operators by which CheckExpression joins names, numbers, strings and calls into an
    // expression without parsing it. Between any two such operands, each of them must make an
    // expression that the parse takes too.
    static constexpr TokenType kPlainOperators[] = {
        TokenType::Plus,    TokenType::Minus,        TokenType::Star, TokenType::Slash,
        TokenType::Greater, TokenType::GreaterEqual, TokenType::Less, TokenType::LessEqual,
        TokenType::Equal,   TokenType::EqualEqual};

private:
    std::optional<Result> recognize();
    Result parseInFull();
    bool readList(const tTknString& line, int& at, int end, int depth);
    bool readExpression(const tTknString& line, int& at, int end, int depth);
    bool readOperand(const tTknString& line, int& at, int end, int depth);
#ifndef NDEBUG
    bool parsesWhole(tTknString& line, int start, int end);
#endif
    bool isName(const tSpcString& token);
    bool lexesAsName(std::string_view word);
    int syntaxError(uint32_t state, SSLexLexeme& lexeme) override;

    const SSYaccTable& grammar_;
    SSLexStringConsumer consumer_;
    ALexClass lexer_;
    std::vector<uint32_t> states_; // of recognize(), kept for their room
    struct WordHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    // What isName() found for each word so far. A run asks about the same few hundred names
    // thousands of times, and a lookup here costs a fraction of lexing the word.
    std::unordered_map<std::string, bool, WordHash, std::equal_to<>> names_;
    std::string expression_;
    std::string program_;
    Result result_;
};

} // namespace precomp
