/*
 * Checks the parser that returns to its caller with an event instead of running to the end.
 * FedParser owns its consumer and lexer, and feed() supplies text whenever the event is MoreInput,
 * so a parse can pause at each piece. Events named in setWanted() come back to the caller, who
 * then has to supply an element or run the recovery before calling parse() again. The traces list
 * the production numbers in the order of reduction.
 */
#include "parser/event/parser_event.h"

#include "tests/parser/fixtures.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

using enum SSYaccEvent::Event;

// A base of FedParser rather than its members, so that the lexer exists before SSYaccEvent is
// given a reference to it.
struct Input {
    SSLexStringConsumerEvent consumer{
        nullptr, 0, SSLexConsumerEvent::kReportMoreInput, ConsumerType::Text, 2, 1};
    SSLexEvent lexer{consumer, sumsLexer()};
};

struct FedParser : Input, SSYaccEvent {
    explicit FedParser(const SSYaccTable& table = sumsParser()) : SSYaccEvent(lexer, table) {}

    SSYaccStackElement* reduce(uint32_t production, uint32_t) override
    {
        trace += std::to_string(production);
        return newStackElement();
    }

    // Hands the text over in pieces, until the parser returns for some other reason.
    Event feed(std::string_view text, size_t pieceSize = 1)
    {
        // Once the text is used up, an empty piece is appended, which marks the end of the input.
        // So feed("") ends the input at the first request for more.
        while (parse() == MoreInput) {
            consumer.append(text.substr(0, pieceSize));
            // remove_prefix must not be asked for more than is left.
            text.remove_prefix(std::min(pieceSize, text.size()));
        }
        return event();
    }

    std::string trace;
};

} // namespace

TEST(EventParser, PiecesOfAnySizeParseLikeTheWhole)
{
    const SSYaccTable lookahead(bytesOf(lookaheadImage()), "t");
    const SSYaccTable recovering(bytesOf(recoveringImage()), "t");
    const std::tuple<const SSYaccTable*, const char*, const char*> cases[] = {
        {&sumsParser(), "1+(20{c}+300)", "32323141"},
        {&lookahead, "1+-(", "1"},
        {&lookahead, "1+-)", "32"},
        {&recovering, "1+ 2 ( 9 + 3+", "1232"},
    };
    for (const auto& [table, text, trace] : cases) {
        for (size_t pieceSize = 1; pieceSize < 15; ++pieceSize) {
            FedParser parser(*table);
            EXPECT_EQ(parser.feed(text, pieceSize), Accepted) << text;
            EXPECT_EQ(parser.trace, trace);
            EXPECT_EQ(parser.errorFlag(), table == &recovering);
            // An accepted parse cannot be continued.
            EXPECT_RAISES(parser.parse(), 39);
        }
    }
}

TEST(EventParser, TheCallerSuppliesTheElementsOfWantedEvents)
{
    const TempDir dir;
    SSLexEvent lexer(dir.write("input", "1+?2").c_str(),
                     dir.write("dfa", textOf(sumsLexerImage())).c_str());
    // The lexer and the parser each have their own set of wanted events; an unmatched lexeme has
    // to be wanted in both to get here.
    lexer.setWanted(SSLexEvent::Lexeme | SSLexEvent::InvalidLexeme);
    SSYaccEvent parser(lexer, sumsParser());
    parser.setWanted(Shift | Reduce | InvalidLexeme);
    std::string events;
    SSRef<SSYaccStackElement> element;
    while (parser.parse() != Accepted) {
        if (parser.event() == Reduce)
            events += "r" + std::to_string(parser.production());
        else
            events += (parser.event() == Shift ? parser.currentLexeme() : lexer.lexeme())->text();
        events += ' ';
        // Each event gets a new element, and the variable keeps the last one alive for the
        // comparison below.
        parser.setElement(element = new SSYaccStackElement);
    }
    EXPECT_EQ(events, "1 r3 r2 + ? 2 r3 r1 ");
    // The last event was the reduction of the whole sum, so its element is the result.
    EXPECT_EQ(parser.result(), element.get());
}

TEST(EventParser, AWantedErrorWaitsForTheCaller)
{
    const SSYaccTable recovering(bytesOf(recoveringImage()), "t");
    FedParser parser(recovering);
    parser.setWanted(MoreInput | Error);
    EXPECT_EQ(parser.feed("1( ", 3), Error);
    // Asking again changes nothing: the error stays until the caller deals with it.
    EXPECT_EQ(parser.parse(), Error);
    EXPECT_TRUE(parser.syntaxError());
    // Appended before feed(), which would otherwise end the input before the plus that the
    // recovery looks for.
    parser.consumer.append("+");
    EXPECT_EQ(parser.feed(""), Accepted);
    EXPECT_EQ(parser.trace, "13");

    FedParser hopeless;
    hopeless.setWanted(MoreInput | Error);
    EXPECT_EQ(hopeless.feed("+"), Error);
    // The sums table offers no way to recover, and parsing on after that is an error.
    EXPECT_FALSE(hopeless.syntaxError());
    EXPECT_RAISES(hopeless.parse(), 40);
}

TEST(EventParser, ARecoveryThatTheCallerRunsPausesForInput)
{
    const SSYaccTable recovering(bytesOf(recoveringImage()), "t");
    FedParser byErrorToken(recovering);
    byErrorToken.setWanted(MoreInput | Error);
    EXPECT_EQ(byErrorToken.feed("1( ", 3), Error);
    EXPECT_EQ(byErrorToken.errorTokenRecovery(), SSYacc::kSuccess);
    // Success here means only that the recovery has not failed. It ran out of text while looking
    // for the plus and goes on in the next parse().
    EXPECT_EQ(byErrorToken.event(), MoreInput);
    byErrorToken.consumer.append("+");
    EXPECT_EQ(byErrorToken.feed(""), Accepted);
    EXPECT_EQ(byErrorToken.trace, "13");

    FedParser panicking(recovering);
    panicking.setWanted(MoreInput | Error);
    EXPECT_EQ(panicking.feed("1( ", 3), Error);
    std::vector<uint32_t> tokens{'+'};
    SSYacc& asAnyParser = panicking;
    EXPECT_EQ(asAnyParser.panicRecovery(tokens), SSYacc::kSuccess);
    EXPECT_EQ(panicking.event(), MoreInput);
    // The caller's list changes while the recovery is paused, which must not matter: the parser
    // still has to stop at the plus.
    tokens.assign(1, ')');
    panicking.consumer.append("+");
    EXPECT_EQ(panicking.feed(""), Accepted);
    // Panic recovery leaves the number on the stack and skips to the plus, so the pair is reduced
    // by 2, not by the error production 3.
    EXPECT_EQ(panicking.trace, "12");
}

// As an error handler may, before it recovers.
TEST(EventParser, APopOfMoreThanTheStackHoldsPopsNothing)
{
    const SSYaccTable recovering(bytesOf(recoveringImage()), "t");
    FedParser parser(recovering);
    parser.setWanted(MoreInput | Error);
    EXPECT_EQ(parser.feed("1( ", 3), Error);
    const uint32_t state = parser.state();
    std::vector<SSYaccStackElement*> stack; // from the top: the number, the empty list, the bottom
    for (uint32_t depth = 0; depth < 3; ++depth)
        stack.push_back(parser.stackElement(depth));
    EXPECT_RAISES(parser.stackElement(3), 11);

    // One more than the three elements; a pop that removed some before failing would show in the
    // loop below.
    EXPECT_RAISES(parser.popElements(4), 10);
    for (uint32_t depth = 0; depth < 3; ++depth)
        EXPECT_EQ(parser.stackElement(depth), stack[depth]) << depth;
    EXPECT_RAISES(parser.stackElement(3), 11);
    EXPECT_EQ(parser.state(), state);
    EXPECT_TRUE(parser.syntaxError());
    parser.consumer.append("+");
    EXPECT_EQ(parser.feed(""), Accepted);
    // The failed pop leaves the recovery unharmed: the trace is the same as without it.
    EXPECT_EQ(parser.trace, "13");
}

TEST(EventParser, Failures)
{
    Input input;
    input.consumer.append("1");
    SSYaccEvent withoutReduce(input.lexer, sumsParser());
    // The plain event parser has no reduce() of its own here, and the Reduce event is not wanted
    // either.
    withoutReduce.setWanted(0);
    EXPECT_RAISES(withoutReduce.parse(), 42);

    FedParser skipping;
    // The parser cannot go on from an event for skipped text.
    skipping.lexer.setWanted(SSLexEvent::MoreInput | SSLexEvent::Skipped);
    EXPECT_RAISES(skipping.feed(" 1"), 38);

    FedParser withoutElement;
    withoutElement.setWanted(MoreInput | Shift | PermanentError);
    EXPECT_EQ(withoutElement.feed("1"), Shift);
    // Continuing after Shift without setElement() is an error, which arrives as an event because
    // PermanentError is wanted.
    EXPECT_EQ(withoutElement.parse(), PermanentError);

    EXPECT_RAISES(FedParser().feed("?"), 5);
}
