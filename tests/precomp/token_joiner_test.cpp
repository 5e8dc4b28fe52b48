#include "precomp/token_joiner.h"

#include "tests/support/checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using precomp::TokenJoiner;
using precomp::tSpcString;

// The room is made once for the given tokens: each takes its spacing, its text and two blanks.
// Written between blanks without spacing, they fill it to the last byte, which builds with
// assertions check; the text before them stays, and nothing unused is left behind.
TEST(TokenJoiner, TokensBetweenBlanksFillTheirRoomExactly)
{
    tSpcString name("IF");
    tSpcString value("x");
    const std::vector<tSpcString*> tokens = {&name, &value};
    std::string text = "(";
    {
        TokenJoiner joiner(text, tokens);
        joiner.appendBetweenBlanks(name);
        joiner.appendBetweenBlanks(value);
    }
    EXPECT_EQ(text, "( IF  x ");
}

// A token that the joiner was not given has no room, and writing it would run past the string.
TEST(TokenJoiner, ATokenBeyondItsRoomIsCaught)
{
    tSpcString given("a");
    const tSpcString other("WORDS_BEYOND_THE_ROOM");
    const std::vector<tSpcString*> tokens = {&given};
    std::string text;
    const auto overrun = [&] {
        TokenJoiner joiner(text, tokens);
        joiner.append(given);
        joiner.append(other);
    };
    EXPECT_BROKEN_PROMISE(overrun(), "made for its tokens");
}
