#include "parser/parser.h"

#include "tests/parser/fixtures.h"
#include "tests/support/checks.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct ScriptedParser : TracingParser {
    using TracingParser::TracingParser;

    SSYaccStackElement* reduce(uint32_t production, uint32_t) override
    {
        return onReduce(production);
    }

    int syntaxError(uint32_t, SSLexLexeme& lexeme) override
    {
        trace += "error at " + std::string(lexeme.text());
        return kFailure;
    }

    std::function<SSYaccStackElement*(uint32_t)> onReduce = [this](uint32_t) {
        return elementFromProduction(0);
    };
};

// Runs the loop over itself as well, having said that its steps keep to their place; so they do as
// long as onReduce gives element 0.
struct InPlaceParser final : ScriptedParser {
    using ScriptedParser::ScriptedParser;
    static constexpr bool kStepsInPlace = true;
    int parseInPlace() { return parseWith(*this); }
};

} // namespace

TEST(Parser, ReducesBottomUpIntoATree)
{
    TracingParser parser("1+(2+3)");
    EXPECT_EQ(parser.parse(), 0);
    EXPECT_EQ(parser.trace, "32323141");
    EXPECT_EQ(parser.shiftCount(), 7U);
    EXPECT_EQ(parser.result()->child(1)->lexeme()->text(), "+");
    EXPECT_RAISES(parser.result()->child(3), 45);
    EXPECT_RAISES(parser.parse(), 14);
}

TEST(Parser, StopsQuietlyAndStartsAgain)
{
    ScriptedParser parser("1+");
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.trace, "error at eof");
    EXPECT_TRUE(parser.errorFlag());

    parser.restart("4+5");
    EXPECT_EQ(parser.parse(), 0);
    EXPECT_EQ(parser.result()->lexeme()->text(), "4"); // passed up as element 0

    parser.restart("4");
    parser.onReduce = [](uint32_t) { return nullptr; };
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_FALSE(parser.errorFlag());
}

TEST(Parser, AReductionReachesItsRightSide)
{
    ScriptedParser parser("1+2+3");
    parser.onReduce = [&](uint32_t production) {
        SSYaccStackElement* element = parser.newElementFromProduction(0);
        if (production == Addition) {
            EXPECT_RAISES(parser.elementFromProduction(3), 19);
            element->setLexeme(parser.concatenateLexemes({{2, 1, 0}}));
        }
        return element;
    };
    EXPECT_EQ(parser.parse(), 0);
    EXPECT_EQ(parser.result()->lexeme()->text(), "3+2+1");
}

// Elements that a reduction pops come back for the next shifts, but only those that nobody else
// holds, and only as new ones.
TEST(Parser, AGrammarCanHaveThePoppedElementsThatNobodyHolds)
{
    struct ReusingParser : ScriptedParser {
        explicit ReusingParser(std::string_view text) : ScriptedParser(text) { reuseElements(); }

        SSYaccStackElement* newStackElement() override
        {
            SSYaccStackElement* kept = reusedElement();
            if (!kept) {
                ++made;
                return new SSYaccStackElement;
            }
            ++reused;
            EXPECT_EQ(kept->state(), 0U);
            EXPECT_EQ(kept->lexeme(), nullptr);
            return kept;
        }

        int made = 0;
        int reused = 0;
    };

    ReusingParser parser("1+2+3+4");
    std::vector<SSRef<SSYaccStackElement>> pluses;
    parser.onReduce = [&](uint32_t production) {
        if (production == Addition)
            pluses.emplace_back(parser.elementFromProduction(1));
        return parser.elementFromProduction(0);
    };
    EXPECT_EQ(parser.parse(), 0);
    // Each addition pops a '+', which is held, and a term, which the next '+' is shifted into.
    EXPECT_EQ(parser.made, 5);
    EXPECT_EQ(parser.reused, 2);
    ASSERT_EQ(pluses.size(), 3U);
    for (const auto& plus : pluses)
        EXPECT_EQ(plus->lexeme()->text(), "+");
}

// A grammar that vouches for its steps runs the loop over itself, and each shifted element takes
// the current lexeme over: the elements, the result, and the lexeme left current where a read fails
// are those of the plain loop.
TEST(Parser, AGrammarWhoseStepsKeepInPlaceParsesAsThePlainLoop)
{
    struct Run {
        int result;
        std::string operands; // the right side of each addition
        std::string current;
    };
    const auto run = [](std::string_view text, bool inPlace) {
        const WithoutThrowing quiet;
        InPlaceParser parser(text);
        Run run{};
        parser.onReduce = [&](uint32_t production) {
            if (production == Addition) {
                for (uint32_t index = 0; index < 3; ++index)
                    run.operands += parser.elementFromProduction(index)->lexeme()->text();
                run.operands += ' ';
            }
            return parser.elementFromProduction(0);
        };
        run.result = inPlace ? parser.parseInPlace() : parser.parse();
        run.current = parser.currentLexeme() ? parser.currentLexeme()->text() : "none";
        return run;
    };

    const struct {
        std::string_view text;
        Run expected;
    } cases[] = {
        {"1+2+3", {0, "1+2 1+3 ", "eof"}},
        {"1+2+(3+4)", {0, "1+2 3+4 1+( ", "eof"}},
        {"1+2+?", {1, "1+2 ", "+"}}, // the read after the second '+' fails
    };
    for (const auto& [text, expected] : cases) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(text) + (inPlace ? " in place" : " plain"));
            const Run actual = run(text, inPlace);
            EXPECT_EQ(actual.result, expected.result);
            EXPECT_EQ(actual.operands, expected.operands);
            EXPECT_EQ(actual.current, expected.current);
        }
    }
}

// The in-place loop does not look for the reduced element in its slot. With assertions, a reduce()
// that breaks its word is caught before the loop pops the element that it gave: here an addition
// gives its right operand, which the loop would free and then give the goto's state.
TEST(Parser, AnInPlaceGrammarWhoseReductionGivesAnotherSlotIsCaught)
{
    InPlaceParser parser("1+2");
    parser.onReduce = [&](uint32_t production) {
        return parser.elementFromProduction(production == Addition ? 2 : 0);
    };
    EXPECT_BROKEN_PROMISE(parser.parseInPlace(), "reduces to its leftmost symbol");
}

TEST(Parser, RunsFromFilesWithAReduceTable)
{
    const TempDir dir;
    SSLex lexer(dir.write("input", "(7)").c_str(),
                dir.write("dfa", textOf(sumsLexerImage())).c_str());
    SSYacc parser(lexer, dir.write("llr", textOf(sumsParserImage())).c_str());
    const auto middle = [](SSYacc& self, uint32_t, uint32_t count) {
        return self.elementFromProduction(count / 2);
    };
    const SSYacc::ReduceEntry handlers[] = {
        {Term, middle}, {Number, middle}, {Parentheses, middle}};
    parser.setReduceTable(handlers);
    EXPECT_EQ(parser.parse(), 0);
    EXPECT_EQ(parser.result()->lexeme()->text(), "7");
}

TEST(Parser, TellsWhatIsMissing)
{
    SSYacc parser;
    EXPECT_RAISES(parser.parse(), 20);
    parser.setTable(sumsParser());
    EXPECT_RAISES(parser.parse(), 21);
    EXPECT_RAISES(parser.validTokens(sumsParser().stateCount()), 35);
    EXPECT_RAISES(parser.stackElement(1), 11);

    const Words noGoto = parserImage({0, 0x4001}, {{{SSYaccAction::kReduce, kEndToken}}});
    EXPECT_RAISES(TracingParser("", SSYaccTable(bytesOf(noGoto), "t")).parse(), 18);
}

// Whether the left side is a new element or the leftmost symbol passed up, a missing goto leaves
// none of the right side on the stack.
TEST(Parser, AMissingGotoTakesTheRightSideOff)
{
    constexpr uint32_t kNumberToken = 1;
    const Words noGoto = parserImage({1, 0x4001}, {{{SSYaccAction::kShift | 1, kNumberToken}},
                                                   {{SSYaccAction::kReduce, kEndToken}}});
    const SSYaccTable table(bytesOf(noGoto), "t");
    for (const bool passedUp : {true, false}) {
        ScriptedParser parser("1", table);
        if (!passedUp)
            parser.onReduce = [&](uint32_t) { return parser.newElementFromProduction(0); };
        EXPECT_RAISES(parser.parse(), 18);
        EXPECT_NE(parser.stackElement(0), nullptr);
        EXPECT_RAISES(parser.stackElement(1), 11);
    }
}

// Anyone can set an element's state, so the state that a reduction returns to is checked.
TEST(Parser, AReductionReturnsOnlyToAStateOfTheTable)
{
    for (const bool passedUp : {true, false}) {
        ScriptedParser parser("1");
        parser.onReduce = [&](uint32_t) {
            parser.stackElement(1)->setState(sumsParser().stateCount());
            return passedUp ? parser.elementFromProduction(0) : parser.newElementFromProduction(0);
        };
        EXPECT_RAISES(parser.parse(), 35);
    }
}

TEST(Parser, ALookaheadDfaDecidesAndItsLexemesAreNotLost)
{
    const SSYaccTable table(bytesOf(lookaheadImage()), "t");
    for (const auto& [text, trace] : {std::pair{"1+-(", "1"}, {"1+-)", "32"}}) {
        TracingParser parser(text, table);
        EXPECT_EQ(parser.parse(), 0);
        EXPECT_EQ(parser.trace, trace);
    }
    ScriptedParser parser("1+-", table);
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.trace, "error at +");
}

TEST(Parser, DeepInputNeedsNoDeepCalls)
{
    constexpr size_t kDepth = 200'000;
    EXPECT_EQ(TracingParser(std::string(kDepth, '(') + "1" + std::string(kDepth, ')')).parse(), 0);
}
