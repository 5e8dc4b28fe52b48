/*
 * Supplies the parser tests with tables and helpers. The sums tables come from generated headers,
 * while the others are put together word by word in the form the loaders read. dfaImage(),
 * lexerImage() and parserImage() lay out their parts one after another and compute the byte
 * offsets between them, using dfaLayout() and parserLayout(). TracingParser and lexemesOf() turn a
 * run into a short text that a test can compare.
 */
#include "tests/parser/fixtures.h"

#include "lib_base/text/format.h"
#include "sums.l.h"
#include "sums.y.h"

namespace {

constexpr uint32_t kShift = SSYaccAction::kShift;
constexpr uint32_t kReduce = SSYaccAction::kReduce;
constexpr uint32_t kAccept = SSYaccAction::kAccept;
constexpr uint32_t kNumber = 1;

uint32_t countOf(const auto& items)
{
    return items.size();
}

// In bytes, as the offsets stored in the images are, unlike countOf().
uint32_t sizeOf(const Words& words)
{
    return bytesOf(words).size();
}

// The parts must not include the vector that is being extended, only copies.
void append(Words& words, const std::vector<Words>& parts)
{
    for (const Words& part : parts)
        words.insert(words.end(), part.begin(), part.end());
}

} // namespace

SSByteSpan sumsLexerImage()
{
    return tables::kSumsLexer;
}

SSByteSpan sumsParserImage()
{
    return tables::kSumsParser;
}

const SSLexTable& sumsLexer()
{
    // Built on the first call and then shared by the tests, as is the parser table below.
    static const SSLexTable table(tables::kSumsLexer, "sums.dfa");
    return table;
}

const SSYaccTable& sumsParser()
{
    static const SSYaccTable table(tables::kSumsParser, "sums.llr");
    return table;
}

Words joined(std::initializer_list<Words> parts)
{
    Words words;
    for (const Words& part : parts)
        std::ranges::copy(part, std::back_inserter(words));
    return words;
}

// A view into the vector, which has to stay alive and unchanged while the span is in use.
SSByteSpan bytesOf(const Words& words)
{
    return {reinterpret_cast<const uint8_t*>(words.data()), words.size() * sizeof(uint32_t)};
}

std::string_view textOf(SSByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The sizes are counted here by hand, not taken from the loader's structs, so that a change to the
// stored form fails the tests: a DFA's header has 22 words and its records 7, a parser table's
// header 5.
DfaLayout dfaLayout(uint32_t stateCount)
{
    const uint32_t recordsAt = 88;
    // For five states the records start at 88, the offsets at 88 + 140 = 228 and the lists at 228
    // + 20 = 248.
    const uint32_t offsetsAt = recordsAt + 28 * stateCount;
    return {recordsAt, offsetsAt, offsetsAt + 4 * stateCount};
}

Words dfaImage(const std::vector<DfaState>& states)
{
    const auto [recordsAt, offsetsAt, listsAt] = dfaLayout(countOf(states));
    Words records, offsets, lists;
    for (const DfaState& state : states) {
        // Missing words of a record are filled with zeros up to 7; a longer record would make the
        // subtraction wrap around.
        append(records, {state.record, Words(7 - state.record.size())});
        // Taken before the list is appended, so that it points at the beginning of this state's
        // list.
        offsets.push_back(listsAt + sizeOf(lists));
        // A list starts with its number of ranges, each of three words: the first and last symbol
        // and the state to go to. The inner braces make one word of the count, where parentheses
        // would make that many zeros.
        append(lists, {{countOf(state.ranges) / 3}, state.ranges});
    }
    const uint32_t length = listsAt + sizeOf(lists);
    const Words counts{countOf(states), length, offsetsAt, recordsAt};
    // Together 2 + 8 + 4 + 8 = 22 words of header, which is where the 88 bytes come from.
    return joined({{0x53534C58, length}, Words(8), counts, Words(8), records, offsets, lists});
}

Words lexerImage(const std::vector<Words>& dfas, const std::vector<Words>& keywordTables,
                 const std::vector<Words>& classTables)
{
    // The counts come first and the parts follow in a fixed order without offsets, so each part
    // has to show its own length.
    Words image{countOf(dfas), 0x53534C58, countOf(keywordTables), countOf(classTables)};
    append(image, {Words(5)});
    append(image, dfas);
    append(image, keywordTables);
    append(image, classTables);
    return image;
}

ParserLayout parserLayout(uint32_t stateCount, const Words& productions)
{
    // For six states and four productions the productions start at 20 + 24 = 44 and the records at
    // 44 + 32 = 76.
    const uint32_t productionsAt = 20 + 4 * stateCount;
    return {productionsAt, productionsAt + sizeOf(productions)};
}

Words parserImage(const Words& productions, const std::vector<ParserState>& states,
                  const std::vector<Words>& lookaheads)
{
    const auto [productionsAt, statesAt] = parserLayout(countOf(states), productions);
    // One word holds both counts, the lookaheads in the upper 16 bits and the productions in the
    // lower. A production takes two words, its number of symbols and its left side.
    Words image{0x53535943, countOf(lookaheads) << 16 | countOf(productions) / 2, countOf(states),
                statesAt, productionsAt};
    Words records;
    for (const ParserState& state : states) {
        // The records are gathered apart, because the offsets of all states have to come before
        // the productions.
        image.push_back(statesAt + sizeOf(records));
        // The goto count stands before the action count, although the actions are stored before
        // the gotos.
        const Words header{state.flags, countOf(state.gotos) / 2, countOf(state.actions) / 2};
        // Actions and gotos are pairs with the value first and the symbol second.
        append(records, {header, state.actions, state.gotos});
        // State 0 stands for no error state and so cannot be one.
        if (state.errorState)
            append(records, {{state.errorState, 0}});
    }
    append(image, {productions, records});
    append(image, lookaheads);
    return image;
}

// A list that is empty (production 1), or a list followed by a number and a plus (2), or by an
// error and a plus (3). On an error the parser goes back to state 1, enters state 4 and skips to
// the next plus.
Words recoveringImage()
{
    constexpr uint32_t kList = 0x4001;
    constexpr uint32_t kHasErrorState = 2;
    const auto reducing = [](uint32_t production) {
        return Words{kReduce | production, kNumber, kReduce | production, kEndToken};
    };
    return parserImage({1, 0, 0, kList, 3, kList, 3, kList},
                       {
                           {reducing(1), {1, kList}},
                           {{kShift | 2, kNumber, kAccept, kEndToken}, {}, kHasErrorState, 4},
                           {{kShift | 3, '+'}},
                           {reducing(2)},
                           {{kShift | 5, '+'}},
                           {reducing(3)},
                       });
}

// Two sentences that differ only in their fourth symbol: number + - ( is production 1, and name +
// - ) is production 2, where a name is a number by production 3. In state 1 the parser must know
// which one it has before it takes the plus.
Words lookaheadImage()
{
    constexpr uint32_t kStart = 0x4001;
    constexpr uint32_t kName = 0x4002;
    // Reads + and - and then decides: on ( it ends with 2, the state to shift to, and on ) with 3,
    // the production to reduce by.
    const Words decision = dfaImage({
        {{}, {'+', '+', 1}},
        {{}, {'-', '-', 2}},
        {{}, {'(', '(', 3, ')', ')', 4}},
        {{2, 0, 0x10}, {}},
        {{3, 0, 0x110}, {}},
    });
    return parserImage({1, 0, 4, kStart, 4, kStart, 1, kName},
                       {
                           {{kShift | 1, kNumber}, {9, kStart, 5, kName}},
                           {{SSYaccAction::kLookahead, '+'}},
                           {{kShift | 3, '-'}},
                           {{kShift | 4, '('}},
                           {{kReduce | 1, kEndToken}},
                           {{kShift | 6, '+'}},
                           {{kShift | 7, '-'}},
                           {{kShift | 8, ')'}},
                           {{kReduce | 2, kEndToken}},
                           {{kAccept, kEndToken}},
                       },
                       {decision});
}

std::string lexemesOf(SSLex& lexer)
{
    std::string all;
    while (const SSRef<SSLexLexeme> lexeme = lexer.nextLexeme()) {
        all += all.empty() ? "" : " ";
        // Lexemes of UTF-16 input carry a zero byte in each ASCII character, which is left out so
        // that the results compare equal to plain text.
        std::ranges::remove_copy(lexeme->text(), std::back_inserter(all), '\0');
        all += formatText("@%u.%u", lexeme->line(), lexeme->column());
    }
    return all;
}

TracingParser::TracingParser(std::string_view text, const SSYaccTable& table)
    : consumer_(text, ConsumerType::Text)
{
    // The base class is built before the consumer and the lexer, so they can be connected only in
    // the body.
    setLex(lexer_);
    setTable(table);
}

void TracingParser::restart(std::string_view text)
{
    // Goes from the source upwards: the lexer must not start again on the old text, nor the parser
    // on old lexemes.
    consumer_.setText(text);
    lexer_.reset();
    reset();
    trace.clear();
}

SSYaccStackElement* TracingParser::reduce(uint32_t production, uint32_t)
{
    // Written without separators, so a trace is clear only while production numbers have one
    // digit.
    trace += std::to_string(production);
    return subtreeElement();
}
