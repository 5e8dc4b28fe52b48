/*
 * Drives the lexer and parser through the C interface, where each object is an opaque handle and
 * failures come back as results. The CApi fixture loads the sums tables from files, open() chains
 * consumer, lexer and parser, and sum() parses and reads the total from the top of the stack.
 * Along the way the add() callback computes the values and records the production numbers in
 * trace. An error taken from an object belongs to the test, which reads and deletes it through
 * codeOf().
 */
#include "parser/capi/ss_api.h"

#include "tests/parser/fixtures.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

// Takes over the error handle and deletes it, so a handle can be passed only once. A null handle
// means no error and gives 0.
int codeOf(SSHandle error)
{
    const int code = error ? ssExceptionCode(error) : 0;
    if (error)
        ssExceptionDelete(error);
    return code;
}

// Valid only for elements that carry an int, which is why ssYaccCreate and ssElementCreate are
// given sizeof(int) wherever a value is read.
int& valueOf(SSHandle element)
{
    return *static_cast<int*>(ssElementUserData(element));
}

class CApi : public testing::Test {
protected:
    ~CApi() override
    {
        // Tests that never call open() have no chain to delete. The parser goes before the lexer
        // and the lexer before the consumer, so that nothing outlives what it reads from.
        if (parser) {
            ssYaccDelete(parser);
            ssLexDelete(lexer);
            ssConsumerDelete(consumer);
        }
        ssYaccTableDelete(parserTable);
        ssLexTableDelete(lexerTable);
        // The handler is shared by the whole process and may hold the address of this fixture's
        // trace.
        ssSetInvalidHandleHandler(nullptr, nullptr);
    }

    void open(SSHandle input)
    {
        consumer = input;
        lexer = ssLexCreate(lexerTable, consumer, nullptr);
        parser = ssYaccCreate(lexer, parserTable, add, &trace, sizeof(int), nullptr);
    }

    void open(std::string_view text)
    {
        open(ssConsumerCreateFromData(text.data(), text.size(), SS_TEXT, 0, nullptr));
    }

    // Called for each reduction. The element of the first symbol is reused as the result, so a sum
    // builds up in its left operand; for parentheses it is the element at index 1, between the
    // brackets.
    static SSHandle add(SSHandle parser, uint32_t production, uint32_t, void* trace)
    {
        *static_cast<std::string*>(trace) += std::to_string(production);
        const SSHandle first = ssYaccElementFromProduction(parser, production == Parentheses);
        if (production == Number)
            valueOf(first) = std::stoi(ssLexemeGetText(ssElementGetLexeme(first)));
        // Index 1 is the plus sign, so the right operand is at 2.
        if (production == Addition)
            valueOf(first) += valueOf(ssYaccElementFromProduction(parser, 2));
        return first;
    }

    // Gives -1 when the parse fails, which no input here has as its sum.
    int sum() { return ssYaccParse(parser) == 0 ? valueOf(ssYaccStackElement(parser, 0)) : -1; }

    // Declared before the tables, whose initializers write their files into it.
    TempDir dir;
    SSHandle lexerTable =
        ssLexTableCreate(dir.write("dfa", textOf(sumsLexerImage())).c_str(), nullptr);
    SSHandle parserTable =
        ssYaccTableCreate(dir.write("llr", textOf(sumsParserImage())).c_str(), nullptr);
    SSHandle consumer = nullptr;
    SSHandle lexer = nullptr;
    SSHandle parser = nullptr;
    std::string trace;
};

} // namespace

TEST_F(CApi, ParsesAFileAndSkipsUnmatchedText)
{
    // The buffer starts smaller than the text, so the file stays open until the parse has read it
    // to its end.
    open(ssConsumerCreateFromFile(dir.write("input", "1+?(20+300)").c_str(), 2, 1, SS_TEXT,
                                  nullptr));
    EXPECT_TRUE(ssConsumerGetFile(consumer));
    EXPECT_EQ(sum(), 321);
    // Number is 3, a sum of one term 2, Addition 1 and Parentheses 4: 1 gives 32, 20 gives 32, 300
    // gives 31, the bracket 4 and the outer sum 1.
    EXPECT_EQ(trace, "32323141");
    // The question mark is not shifted, which leaves 1, +, (, 20, +, 300 and ).
    EXPECT_EQ(ssYaccGetShiftCount(parser), 7U);
    EXPECT_FALSE(ssConsumerGetFile(consumer));
}

TEST_F(CApi, AReadHandlerThatOverfillsTheBufferIsAnError)
{
    open("1+");
    ssConsumerSetReadHandler(
        consumer,
        [](SSHandle, char* buffer, uint32_t, void*) {
            *buffer = '2';
            return 1U;
        },
        nullptr);
    EXPECT_EQ(sum(), -1);
    // The same code as for appending to a string consumer that is full.
    EXPECT_EQ(codeOf(ssYaccTakeError(parser)), 3);
    EXPECT_EQ(ssYaccTakeError(parser), nullptr);
}

TEST_F(CApi, TokenHandlersDecideWhatIsKept)
{
    open("1 - ! 2");
    // Returning 0 drops the lexeme, so the parser does not see the minus sign.
    ssLexSetAcceptHandler(
        lexer,
        [](SSHandle, SSHandle lexeme, void*) -> int { return ssLexemeGetToken(lexeme) != '-'; },
        nullptr);
    // The unmatched exclamation mark is given a token and kept, so the parser reads 1 + 2.
    ssLexSetInvalidHandler(
        lexer,
        [](SSHandle, SSHandle lexeme, void*) {
            ssLexemeSetToken(lexeme, '+');
            return 1;
        },
        nullptr);
    EXPECT_EQ(sum(), 3);
}

TEST_F(CApi, AHandlerCanAbort)
{
    open("1+2");
    ssYaccSetShiftHandler(
        parser,
        [](SSHandle self, SSHandle, void*) {
            ssYaccAbort(self);
            // The handler still has to return an element after the abort. The parse stops before
            // the first reduction, hence the empty trace.
            return ssElementCreate(sizeof(int), nullptr);
        },
        nullptr);
    EXPECT_EQ(ssYaccParse(parser), 1);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(ssYaccGetAbort(parser), 1);
    EXPECT_EQ(ssYaccReset(parser), 0);
    EXPECT_EQ(ssYaccGetAbort(parser), 0);
}

TEST_F(CApi, AnErrorHandlerSeesTheStackAndWhatWasExpected)
{
    open("1+");
    ssYaccSetErrorHandler(
        parser,
        [](SSHandle self, SSHandle lexeme, uint32_t state, void*) {
            // The input ended where an operand was due, so there is no lexeme to pass.
            EXPECT_EQ(lexeme, nullptr);
            EXPECT_EQ(ssElementGetState(ssYaccStackElement(self, 0)), state);
            uint32_t count = 0;
            uint32_t* tokens = ssYaccValidTokens(self, state, &count);
            EXPECT_EQ(Words(tokens, tokens + count), (Words{1, '('}));
            // The array of tokens belongs to the caller.
            ssFreeArray(tokens);
            return ssYaccRecover(self);
        },
        nullptr);
    EXPECT_EQ(ssYaccParse(parser), 1);
    EXPECT_EQ(ssYaccGetErrorFlag(parser), 1);
    EXPECT_EQ(codeOf(ssYaccTakeError(parser)), 16);
}

TEST_F(CApi, AHandlerMayEmptyTheStackAndBuildItAnew)
{
    open("1+2");
    // Before a parse the stack holds only its bottom element, so this empties it. The element
    // pushed next takes its place as the starting point.
    EXPECT_EQ(ssYaccPop(parser, 1), 0);
    EXPECT_EQ(codeOf(ssYaccTakeError(parser)), 0);
    EXPECT_EQ(ssYaccPush(parser, ssElementCreate(sizeof(int), nullptr)), 0);
    EXPECT_EQ(sum(), 3);
}

TEST_F(CApi, APopOfMoreThanTheStackHoldsPopsNothing)
{
    open("1+2");
    const SSHandle bottom = ssYaccStackElement(parser, 0);
    const SSHandle pushed = ssElementCreate(sizeof(int), nullptr);
    ASSERT_EQ(ssYaccPush(parser, pushed), 0);
    // The stack holds two elements. The pop fails as a whole, and both are found in place below.
    EXPECT_EQ(ssYaccPop(parser, 3), 1);
    EXPECT_EQ(codeOf(ssYaccTakeError(parser)), 10);
    EXPECT_EQ(ssYaccStackElement(parser, 0), pushed);
    EXPECT_EQ(ssYaccStackElement(parser, 1), bottom);
    EXPECT_EQ(ssYaccStackElement(parser, 2), nullptr);
    EXPECT_EQ(codeOf(ssYaccTakeError(parser)), 11);
    EXPECT_EQ(sum(), 3);
}

TEST_F(CApi, FailuresComeBackAsResults)
{
    SSHandle error = nullptr;
    // With no object to ask for the error, a failed creation returns it through the last argument.
    EXPECT_EQ(ssConsumerCreateFromFile("/no/file", SS_WHOLE_FILE, 0, SS_TEXT, &error), nullptr);
    EXPECT_EQ(codeOf(error), 1);

    open("1");
    EXPECT_EQ(ssLexPushList(lexer, 1), 0);
    EXPECT_EQ(ssLexIsList(lexer, 1), 1);
    EXPECT_EQ(ssLexSwitchList(lexer, 2), 1);
    EXPECT_EQ(codeOf(ssLexTakeError(lexer)), 6);
    EXPECT_EQ(ssYaccPop(parser, 2), 1);
    // Drops the error of the pop, which asked for two elements where there was one.
    ssYaccClearError(parser);
    EXPECT_EQ(ssYaccTakeError(parser), nullptr);

    const SSHandle element = ssElementCreate(0, nullptr);
    const SSHandle lexeme = ssLexemeCreate("abc", 2, 4, nullptr);
    // New objects hold no reference yet, so a release has nothing to give back and reports
    // failure; both handles stay usable.
    EXPECT_EQ(ssLexemeRelease(lexeme), 1);
    EXPECT_EQ(ssElementRelease(element), 1);
    EXPECT_EQ(ssElementSetLexeme(element, lexeme), 0);
    EXPECT_STREQ(ssLexemeGetText(ssElementGetLexeme(element)), "ab");
    // The test's own reference keeps the element through the push, which fails on state 999, and
    // is given back at the end.
    ssElementRetain(element);
    ssElementSetState(element, 999);
    EXPECT_EQ(ssYaccPush(parser, element), 1);
    EXPECT_EQ(ssElementRelease(element), 0);
}

TEST_F(CApi, AWrongTagGoesToTheHandlerOrEndsTheProcess)
{
    // Runs in a child process with no handler set, where the mismatch ends the process.
    EXPECT_DEATH(ssLexemeGetLine(lexerTable), "");
    ssSetInvalidHandleHandler([](SSHandle, const char* tag, void* tags,
                                 SSHandle) { *static_cast<std::string*>(tags) += tag; },
                              &trace);
    EXPECT_EQ(ssLexemeGetText(lexerTable), nullptr);
    EXPECT_EQ(ssYaccGetAbort(nullptr), 1);
    SSHandle stale = lexerTable;
    // The first handle is right and the second is a table instead of a consumer. The error
    // argument is set to null even though it held a handle before.
    EXPECT_EQ(ssLexCreate(lexerTable, parserTable, &stale), nullptr);
    EXPECT_EQ(stale, nullptr);
    // Each of the three calls added the tag it expected; the null handle counts as a mismatch too.
    EXPECT_EQ(trace, "SSLMSSYCSSCO");
}
