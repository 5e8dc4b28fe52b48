/*
 * Checks that lexing gives the same result however the text reaches the lexer: from files through
 * buffers of many sizes, from strings, as UTF-16 or one unit at a time. lexed() runs a consumer
 * through the sums lexer and writes each lexeme with its line and column. The remaining tests
 * cover the end of input, the file descriptor and the errors.
 */
#include "parser/file_consumer.h"

#include "tests/parser/fixtures.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

namespace {

// Takes a temporary, which lives until the call returns and so outlasts the lexer that reads from
// it.
std::string lexed(SSLexConsumer&& consumer)
{
    SSLex lexer(consumer, sumsLexer());
    return lexemesOf(lexer);
}

// Hands over one unit per call through unit_; returning false ends the input.
struct Feeder : SSLexDataConsumer {
    explicit Feeder(std::string_view text) : SSLexDataConsumer(2, 512), rest(text) {}

    bool moreData() override
    {
        if (rest.empty())
            return false;
        unit_ = rest.front();
        rest.remove_prefix(1);
        return true;
    }

    std::string_view rest;
};

} // namespace

TEST(Consumer, AnyBufferGivesTheSameLexemes)
{
    const TempDir dir;
    const char* text = " 123 +-\n45+-+{c\n}6";
    const char* expected = "123@1.2 +@1.6 -@1.7 45@2.1 +-+@2.3 6@3.2";
    const std::string path = dir.write("input", text);
    // The text has 18 bytes, so the last two lengths hold all of it.
    for (uint32_t length = 1; length < 20; ++length)
        EXPECT_EQ(lexed(SSLexFileConsumer(path.c_str(), ConsumerType::Text, length, 1)), expected);
    EXPECT_EQ(lexed(SSLexAutoFileConsumer(path.c_str())), expected);
    EXPECT_EQ(lexed(Feeder(text)), expected);
}

TEST(Consumer, ReadsUtf16InEitherOrderAndIgnoresHalfAUnit)
{
    const TempDir dir;
    // After the byte order mark come three whole units and a lone plus byte, which must not become
    // a lexeme.
    for (const auto bytes : {"\xFF\xFE(\0\n\0)\0+"sv, "\xFE\xFF\0(\0\n\0)+"sv}) {
        const std::string path = dir.write("input", bytes);
        EXPECT_EQ(lexed(SSLexAutoFileConsumer(path.c_str(), ConsumerType::Bytes, 3, 1)),
                  "(@1.1 )@2.1");
    }
    EXPECT_EQ(lexed(SSLexStringConsumer(u"12+")), "12@0.0 +@1.3");
}

TEST(Consumer, AnEmptyTextIsAtItsEndBeforeAnyRead)
{
    SSLexStringConsumer text("", ConsumerType::Text);
    EXPECT_TRUE(text.atEnd());
    text.setText("1");
    EXPECT_FALSE(text.atEnd());
    text.setText("");
    EXPECT_TRUE(text.atEnd());
    EXPECT_FALSE(text.nextChar());
    EXPECT_TRUE(SSLexStringConsumer(u"").atEnd());
}

TEST(Consumer, AFileThatIsAllInMemoryHoldsNoDescriptor)
{
    const TempDir dir;
    const std::string path = dir.write("input", "1+2");
    const auto descriptors = [] {
        // Listing the directory opens a descriptor too, but it is counted in each call and cancels
        // out.
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
    };
    const auto before = descriptors();
    const SSLexFileConsumer whole(path.c_str());
    EXPECT_EQ(descriptors(), before);
    const SSLexFileConsumer inPieces(path.c_str(), ConsumerType::Text, 2);
    EXPECT_EQ(descriptors(), before + 1);
}

TEST(Consumer, Errors)
{
    const TempDir dir;
    // The return type copies the message, since the exception is gone when the call ends.
    const auto message = [&](std::string_view text) -> std::string {
        const std::string path = dir.write("input", text);
        return thrownBy([&] { lexed(SSLexFileConsumer(path.c_str(), ConsumerType::Text, 4)); })
            .message();
    };
    // A buffer of 4 that cannot grow has room for 1234 but not for 12345.
    EXPECT_EQ(message("1+1234"), "");
    EXPECT_EQ(message("1+12345"), "SSLex0103e: Lexeme too long, 4");
    EXPECT_EQ(message(""),
              "SSLex0102e: Invalid file length or read error, " + dir.path("input") + ", 0");
    EXPECT_STREQ(thrownBy([] { SSLexFileConsumer("/no/file"); }).message(),
                 "SSLex0101e: Error opening file, /no/file, 2");
    EXPECT_RAISES(SSLexDataConsumer(8, 511), 49);
    EXPECT_RAISES(SSLexStringConsumer("full", ConsumerType::Text).append("x"), 3);
}
