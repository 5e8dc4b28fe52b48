#include "parser/lexer.h"

#include "lib_base/text/format.h"
#include "tests/parser/fixtures.h"
#include "tests/support/checks.h"

#include <gtest/gtest.h>

namespace {

std::string lexed(std::string_view text, const SSLexTable& table = sumsLexer())
{
    SSLexStringConsumer consumer(text, ConsumerType::Text);
    SSLex lexer(consumer, table);
    return lexemesOf(lexer);
}

} // namespace

TEST(Lexer, TakesTheLongestMatchAndReadsTheRestAgain)
{
    EXPECT_EQ(lexed(""), "");
    EXPECT_EQ(lexed("+-+ +-1"), "+-+@0.0 +@1.5 -@1.6 1@1.7");
    EXPECT_EQ(lexed("+-"), "+@0.0 -@1.2"); // also when the scan has seen the end
    EXPECT_EQ(lexed("1{a{\n}?}2\n 3"), "1@0.0 2@2.4 3@3.2");
    for (const size_t length : {62, 63, 5000})
        EXPECT_EQ(lexed(std::string(length, '7')), std::string(length, '7') + "@0.0");
}

// Short texts are copied in wider steps than their length, so the terminator must still follow
// each text, in the middle of the input and at its end.
TEST(Lexer, EveryLexemeHoldsItsTextAndTwoZeroBytes)
{
    for (const size_t length : {1, 14, 15, 16, 17}) {
        const std::string first(length, '7');
        const std::string second(length, '8');
        SSLexStringConsumer consumer(first + "+" + second, ConsumerType::Text);
        SSLex lexer(consumer, sumsLexer());
        for (const std::string& text : {first, std::string("+"), second}) {
            const SSRef<SSLexLexeme> lexeme = lexer.nextLexeme();
            ASSERT_TRUE(lexeme);
            EXPECT_EQ(lexeme->text(), text);
            EXPECT_EQ(lexeme->data()[text.size()], '\0');
            EXPECT_EQ(lexeme->data()[text.size() + 1], '\0');
        }
    }
}

// A grammar that keeps its stack elements hands their lexemes back, and the next lexeme is cut
// into one of them: it must come out as a new lexeme would, whatever the old one held.
TEST(Lexer, CutsTheNextLexemeIntoOneTakenBack)
{
    for (const std::string& text : {std::string("1+22"), std::string("+-+ +-1"),
                                    std::string(70, '7') + "+\n -" + std::string(20, '8')}) {
        SSLexStringConsumer consumer(text, ConsumerType::Text);
        SSLex lexer(consumer, sumsLexer());
        std::string all;
        for (SSRef<SSLexLexeme> lexeme = lexer.nextLexeme(); lexeme;) {
            EXPECT_EQ(lexeme->parserToken(), 0U);
            EXPECT_EQ(lexeme->tokenForParser(), lexeme->token());
            all += formatText("%s%.*s@%u.%u", all.empty() ? "" : " ",
                              static_cast<int>(lexeme->length()), lexeme->data(), lexeme->line(),
                              lexeme->column());
            EXPECT_EQ(lexeme->data()[lexeme->length()], '\0');
            lexeme->setParserToken(99);
            SSLexLexeme* kept = lexeme.get();
            lexer.takeBack(std::move(lexeme));
            // A lexeme freed now is the pool's next cell, so the next lexeme shows which it took.
            SSRef<SSLexLexeme>(new SSLexLexeme("x", 1));
            lexeme = lexer.nextLexeme();
            EXPECT_TRUE(!lexeme || lexeme.get() == kept);
        }
        EXPECT_EQ(all, lexed(text));
    }
}

// What someone else still holds stays as it is, and a lexeme of another kind is only released.
TEST(Lexer, TakesBackOnlyLexemesThatNobodyHolds)
{
    SSLexStringConsumer consumer("1+2", ConsumerType::Text);
    SSLex lexer(consumer, sumsLexer());
    const SSRef<SSLexLexeme> held = lexer.nextLexeme();
    lexer.takeBack(held);
    EXPECT_NE(SSRef<SSLexLexeme>(lexer.nextLexeme()).get(), held.get());
    EXPECT_EQ(held->text(), "1");

    struct Tagged : SSLexLexeme {
        Tagged(bool& gone) : SSLexLexeme("t", 1), gone(gone) {}
        ~Tagged() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    lexer.takeBack(new Tagged(gone));
    EXPECT_TRUE(gone);
    EXPECT_EQ(SSRef<SSLexLexeme>(lexer.nextLexeme())->text(), "2");
}

// A hook sees the consumer past the byte that ended the lexeme, as it was read to find the end, and
// that byte counts as delivered: the same whether the lexeme is cut into one taken back or not.
TEST(Lexer, AHookSeesTheConsumerPastTheByteThatEndedTheLexeme)
{
    struct Watching : SSLex {
        using SSLex::SSLex;
        SSLexLexeme* acceptedToken(SSLexConsumer& consumer, uint32_t token,
                                   const SSLexMark& end) override
        {
            const SSLexMark& at = consumer.mark();
            seen += formatText("%u.%u.%u/%u/%u.%u.%u ", at.position, at.lines, at.column,
                               consumer.charCount(), end.position, end.lines, end.column);
            return SSLex::acceptedToken(consumer, token, end);
        }
        std::string seen;
    };
    for (const bool takingBack : {false, true}) {
        SSLexStringConsumer consumer("12+-\n3", ConsumerType::Text);
        Watching lexer(consumer, sumsLexer());
        std::string all;
        while (SSRef<SSLexLexeme> lexeme = lexer.nextLexeme()) {
            all += formatText("%s@%u.%u ", lexeme->data(), lexeme->line(), lexeme->column());
            if (takingBack)
                lexer.takeBack(std::move(lexeme));
        }
        // "+-" runs past "+" to the line end; the last lexeme ends with the input.
        EXPECT_EQ(lexer.seen, "3.1.4/3/2.1.3 5.1.1/6/3.0.4 5.1.1/8/4.0.5 6.0.2/11/6.0.2 ");
        EXPECT_EQ(all, "12@0.0 +@1.3 -@1.4 3@2.1 ");
    }
}

// A hook may turn down a lexeme that the byte run cut by itself, once it has moved the consumer
// past it, and the scan goes on after it.
TEST(Lexer, GoesOnAfterALexemeThatTheHookTurnsDown)
{
    struct WithoutPlus : SSLex {
        using SSLex::SSLex;
        SSLexLexeme* acceptedToken(SSLexConsumer& consumer, uint32_t token,
                                   const SSLexMark& end) override
        {
            if (token != '+')
                return SSLex::acceptedToken(consumer, token, end);
            consumer.startLexemeAt(end);
            return nullptr;
        }
    };
    SSLexStringConsumer consumer("1+2+3", ConsumerType::Text);
    WithoutPlus lexer(consumer, sumsLexer());
    EXPECT_EQ(lexemesOf(lexer), "1@0.0 2@1.3 3@1.5");
    EXPECT_EQ(lexer.lexemeCount(), 3U);
}

// Whether the bytes may be scanned in place is decided where the list or the consumer's way of
// delivering changes, not for every lexeme. A consumer that starts to want every character between
// two lexemes, behind the lexer's back, would have its nextChar() passed over; builds with
// assertions catch the stale decision at the next lexeme.
TEST(Lexer, AStaleDecisionToScanInPlaceIsCaught)
{
    struct ChangingConsumer : SSLexStringConsumer {
        using SSLexStringConsumer::SSLexStringConsumer;
        void deliverEveryCharacter() { charByChar_ = true; }
    };
    ChangingConsumer consumer("1 2", ConsumerType::Text);
    SSLex lexer(consumer, sumsLexer());
    EXPECT_EQ(SSRef<SSLexLexeme>(lexer.nextLexeme())->text(), "1");
    consumer.deliverEveryCharacter();
    EXPECT_BROKEN_PROMISE(lexer.nextLexeme(), "knows whether it scans in place");
}

TEST(Lexer, GoesOnAfterAnInvalidToken)
{
    SSLexStringConsumer consumer("1\n ?23", ConsumerType::Text);
    SSLex lexer(consumer, sumsLexer());
    EXPECT_STREQ(thrownBy([&] { lexemesOf(lexer); }).message(),
                 "SSLex0105e: Invalid token, Line 2, Offset 2, ?");
    const SSRef<SSLexLexeme> next = lexer.nextLexeme();
    EXPECT_EQ(next->refCount(), 1);
    EXPECT_EQ(next->offset(), 4U);
    EXPECT_EQ(next->asUnsigned(), 23U);
    EXPECT_EQ(lexer.lexemeCount(), 2U);
}

TEST(Lexer, ExpressionListsAreAStack)
{
    SSLexStringConsumer consumer("{ open", ConsumerType::Text);
    SSLex lexer(consumer, sumsLexer());
    lexemesOf(lexer);
    EXPECT_EQ(lexer.getExpressionList(), 1U);
    lexer.reset();
    EXPECT_TRUE(lexer.isExpressionList(0));
    EXPECT_RAISES(lexer.isExpressionList(2), 6);
    lexer.switchExpressionList(lexer.expressionList(1));
    EXPECT_TRUE(lexer.isExpressionList(1));
    EXPECT_RAISES(lexer.popExpressionList(), 9);
    EXPECT_RAISES(lexed("}"), 9);
}

TEST(Lexer, LineEndsCanBorderALexemeWithoutBelongingToIt)
{
    // "a" must end a line and "b" must start one.
    const Words image = lexerImage({dfaImage({
        {{}, {'\n', '\n', 1, 'a', 'a', 2}},
        {{1, 0, 0x50}, {'b', 'b', 4}},
        {{}, {'\n', '\n', 3}},
        {{2, 0, 0x90}, {}},
        {{3, 0, 0x12}, {}},
    })});
    EXPECT_EQ(lexed("\na\nb\na\n", SSLexTable(bytesOf(image), "t")), "a@2.1 b@3.1 a@4.1");
}

// A scan that runs past its longest match walks back to it, and the next scan must count lines and
// columns from there: with a line end inside the match, and with one only after it.
TEST(Lexer, AScanThatRunsPastItsMatchCountsLinesFromTheMatch)
{
    const Words image = lexerImage({dfaImage({
        {{}, {'\n', '\n', 4, 'a', 'a', 1, 'c', 'c', 5, 'x', 'x', 7}},
        {{1, 0, 0x10}, {'\n', '\n', 2, 'b', 'b', 8}}, // a
        {{2, 0, 0x10}, {'x', 'x', 3}},                // a\n
        {{}, {'y', 'y', 6}},                          // a\nx
        {{9, 0, 0x50}, {}},                           // a line end, dropped
        {{4, 0, 0x10}, {}},                           // c
        {{3, 0, 0x10}, {}},                           // a\nxy
        {{5, 0, 0x10}, {}},                           // x
        {{6, 0, 0x10}, {'\n', '\n', 9}},              // ab
        {{}, {'d', 'd', 10}},                         // ab\n
        {{7, 0, 0x10}, {}},                           // ab\nd
    })});
    const SSLexTable table(bytesOf(image), "t");
    EXPECT_EQ(lexed("a\nxc", table), "a\n@0.0 x@2.1 c@2.2");
    EXPECT_EQ(lexed("ab\nc", table), "ab@0.0 c@2.1");
    EXPECT_EQ(lexed("c\nab\nab\nd", table), "c@0.0 ab@2.1 ab\nd@3.1");
}

// Here every scan ends in an empty match, which nothing else would ever end.
TEST(Lexer, EndlessEmptyMatchesBecomeAnInvalidToken)
{
    const SSLexTable table(bytesOf(lexerImage({dfaImage({{{7, 0, 0x10}, {}}})})), "t");
    SSLexStringConsumer consumer("x", ConsumerType::Text);
    SSLex lexer(consumer, table);
    uint32_t emptyLexemes = 0;
    EXPECT_STREQ(thrownBy([&] {
                     while (const SSRef<SSLexLexeme> lexeme = lexer.nextLexeme())
                         emptyLexemes += lexeme->text().empty() && lexeme->token() == 7;
                 }).message(),
                 "SSLex0105e: Invalid token, Line 1, Offset 1, x"); // after the first lexeme
    EXPECT_EQ(emptyLexemes, 1024U);
    EXPECT_EQ(lexer.lexemeCount(), 1024U);
}

// The token that the parser sees is kept apart from the two it derives from.
TEST(Lexer, TheParserSeesTheParserTokenWhileThereIsOne)
{
    SSLexLexeme lexeme("x", 5);
    EXPECT_EQ(lexeme.tokenForParser(), 5U);
    lexeme.setParserToken(9);
    lexeme.setToken(6);
    EXPECT_EQ(lexeme.tokenForParser(), 9U);
    lexeme.setParserToken(0);
    EXPECT_EQ(lexeme.tokenForParser(), 6U);
    lexeme.setToken(7);
    EXPECT_EQ(lexeme.tokenForParser(), 7U);
}
