/*
 * Checks the text limit of exceptions and the three ways an error can reach the caller: thrown by
 * value, thrown as a pointer, or left pending on the object that failed. The last two depend on
 * modes that outlast a single call, so each test must put its mode back.
 */
#include "parser/exception.h"

#include "tests/parser/fixtures.h"

#include <gtest/gtest.h>

TEST(Exception, ATextIsCutButAFormattedMessageMustFit)
{
    // The longest message has 511 characters.
    const std::string fits(511, 'x');
    const std::string tooLong(512, 'x');
    SSExceptionPresent raiser;
    EXPECT_EQ(SSException(tooLong, 1).message(), fits);
    EXPECT_EQ(thrownBy([&] { raiser.throwException(7, "%s", fits.c_str()); }).message(), fits);
    EXPECT_RAISES(raiser.throwException(7, "%s", tooLong.c_str()), 46);
    // The argument is printed as an unsigned 32-bit number, so -1 becomes 4294967295.
    EXPECT_STREQ(thrownBy([] { throwException("%ld", -1); }).message(), "4294967295");
}

TEST(Exception, InPointerModeTheCatcherOwnsIt)
{
    SSExceptionPresent raiser;
    std::unique_ptr<SSException> caught;
    // The setter returns the mode that was set before.
    EXPECT_FALSE(SSExceptionMode::setThrowPointer(true));
    try {
        raiser.fail(SSError::InvalidState, 9U);
    } catch (SSException* thrown) {
        caught.reset(thrown);
    }
    SSExceptionMode::setThrowPointer(false);
    ASSERT_TRUE(caught);
    EXPECT_STREQ(caught->message(), "SSYacc0114e: Invalid state specified, 9");
    caught.reset();
    // The raiser keeps its own record of the error, which is still there after the caught one is
    // deleted.
    EXPECT_EQ(raiser.pendingException()->code(), 35);
}

TEST(Exception, WithThrowingOffItTravelsUpAsPending)
{
    const WithoutThrowing quiet;
    TracingParser parser("1 ?"); // would be accepted if the error passed for the end
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.pendingException()->code(), 5);

    // A constructor has no result to return, so its failure is found on the object.
    const SSLex lexer("/no/such/input", "/no/such/table");
    EXPECT_EQ(lexer.pendingException()->code(), 1);
    EXPECT_RAISES(SSLexLexeme("", 0).release(true), 28);
    EXPECT_RAISES(ssNewHandler(), -1);
}
