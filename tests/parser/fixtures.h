// Small tables for the runtime's tests. That of sums is packed from sums.l and sums.y; what the
// packer cannot express is put together here word by word.

#pragma once

#include "parser/parser.h"

#include <initializer_list>
#include <string>
#include <vector>

SSByteSpan sumsLexerImage();
SSByteSpan sumsParserImage();
const SSLexTable& sumsLexer();
const SSYaccTable& sumsParser();

enum SumsProduction : uint32_t { Addition = 1, Term, Number, Parentheses };

using Words = std::vector<uint32_t>;

Words joined(std::initializer_list<Words> parts);
SSByteSpan bytesOf(const Words& words);
std::string_view textOf(SSByteSpan bytes);

// A DFA state: the first five words of its accept record, and {low, high, next} for each range.
struct DfaState {
    Words record;
    Words ranges;
};

Words dfaImage(const std::vector<DfaState>& states);

// Where the parts of a DFA image of `stateCount` states begin, as dfaImage() lays them out.
struct DfaLayout {
    uint32_t recordsAt;
    uint32_t offsetsAt;
    uint32_t listsAt;
};
DfaLayout dfaLayout(uint32_t stateCount);

Words lexerImage(const std::vector<Words>& dfas, const std::vector<Words>& keywordTables = {},
                 const std::vector<Words>& classTables = {});

// A parser state: {word, symbol} for each action and each goto.
struct ParserState {
    Words actions;
    Words gotos = {};
    uint32_t flags = 0;
    uint32_t errorState = 0;
};

Words parserImage(const Words& productions, const std::vector<ParserState>& states,
                  const std::vector<Words>& lookaheads = {});

// Where the productions and the first state of a parser image begin, as parserImage() lays them
// out.
struct ParserLayout {
    uint32_t productionsAt;
    uint32_t statesAt;
};
ParserLayout parserLayout(uint32_t stateCount, const Words& productions);

// Two grammars over the tokens of sums.
//
//     1 list : (nothing)   2 list : list NUMBER '+'   3 list : list error '+'
Words recoveringImage();
//     1 start : NUMBER '+' '-' '('    2 start : name '+' '-' ')'    3 name : NUMBER
// where only the fourth token tells whether to reduce the first.
Words lookaheadImage();

// All lexemes, as "text@line.column" and separated by blanks.
std::string lexemesOf(SSLex& lexer);

// The SSException that an action throws; one with the code 0 when it throws none.
SSException thrownBy(auto action)
{
    try {
        action();
    } catch (const SSException& exception) {
        return exception;
    }
    return SSException("", 0);
}

#define EXPECT_RAISES(statement, number) EXPECT_EQ(thrownBy([&] { statement; }).code(), number)

// Switches throwing off for as long as it lives.
struct WithoutThrowing {
    WithoutThrowing() { SSExceptionMode::setThrowEnabled(false); }
    ~WithoutThrowing() { SSExceptionMode::setThrowEnabled(true); }
};

// Parses a text with the lexer of sums, and notes the number of each production it reduces.
class TracingParser : public SSYacc {
public:
    TracingParser(std::string_view text, const SSYaccTable& table = sumsParser());

    // Resets consumer, lexer and parser.
    void restart(std::string_view text);

    std::string trace;

protected:
    SSYaccStackElement* reduce(uint32_t production, uint32_t popCount) override;

private:
    SSLexStringConsumer consumer_;
    SSLex lexer_{consumer_, sumsLexer()};
};
