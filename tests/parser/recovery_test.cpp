#include "parser/parser.h"

#include "tests/parser/fixtures.h"

#include <gtest/gtest.h>

namespace {

struct PanickingParser : TracingParser {
    using TracingParser::TracingParser;

    int syntaxError(uint32_t, SSLexLexeme&) override { return panicRecovery({{'+', ')'}}); }
};

} // namespace

TEST(Recovery, TheErrorTokenStandsForWhatWasSkipped)
{
    const SSYaccTable table(bytesOf(recoveringImage()), "t");
    TracingParser parser("1+ 2 ( 9 + 3+", table);
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.trace, "1232");
    EXPECT_EQ(parser.shiftCount(), 3U);
    EXPECT_EQ(parser.result()->child(0)->child(1)->lexeme()->text(), "%error");

    EXPECT_RAISES(TracingParser("1 (", table).parse(), 14);
    EXPECT_RAISES(TracingParser("1 1").parse(), 16);
}

TEST(Recovery, AStateResumesWithAllItsTokensOrTheMarkedOnes)
{
    const Words actions{SSYaccAction::kAccept, '-', SSYaccAction::kAccept | SSYaccAction::kResumes,
                        '+'};
    for (const auto& [flags, resumedAt] : {std::pair{4U, "-"}, {1U, "+"}}) {
        const SSYaccTable table(bytesOf(parserImage({0, 0}, {{actions, {}, flags}})), "t");
        TracingParser parser("1 - +", table);
        parser.parse();
        EXPECT_EQ(parser.currentLexeme()->text(), resumedAt);
    }
}

TEST(Recovery, PanicPopsToAStateThatTakesASynchronisingToken)
{
    // No state takes the first ')', and the '+' is taken by the state below the first one.
    PanickingParser parser("1 + ) 7 + 2");
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.trace, "3231");
    EXPECT_TRUE(parser.result());

    EXPECT_RAISES(PanickingParser("1 1").parse(), 15);
    // The ')' allows a reduction and then fails again, which must not go on for ever.
    EXPECT_RAISES(PanickingParser("1 1 )").parse(), 15);
}
