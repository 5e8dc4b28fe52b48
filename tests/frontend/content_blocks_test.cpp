/*
 * Checks the rewriting of content blocks, raw text between BEGINCONTENT and ENDCONTENT, into
 * assignments that build the same text in a variable.
 */
#include "frontend/content_blocks.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentBlocks, BecomeOneAssignmentForEachLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"BeginContent var c Optimize\r\n  a \r\n\tb'c\r\nEndContent",
         "\nc := 'a' + CHR(10)\nc += 'b' + CHR(39) + 'c' + CHR(10)\n\n"},
        // Only the block's own indentation is taken off.
        {"x\n  BEGINCONTENT VAR c\n    a \n b\n ENDCONTENT\ny\n",
         "x\n  \n  c := '  a ' + CHR(10)\n  c += 'b' + CHR(10)\n \ny\n"},
        // The first line with text assigns, in every block; OPTIMIZE ends with its block.
        {"BEGINCONTENT VAR c OPTIMIZE\n \na\nENDCONTENT\nBEGINCONTENT VAR d\n b\nENDCONTENT",
         "\n\nc := 'a' + CHR(10)\n\n\nd := ' b' + CHR(10)\n\n"},
        {"BEGINCONTENT c\nBEGINCONTENT VAR c\nENDCONTENT", "\n\n"},
    };
    // In the second case the block is indented by two spaces. Four spaces before a leave two in
    // the text, and the single one before b just goes. Blank lines make no assignment, so the
    // first line with text gets := and later ones +=.
    for (const auto& [source, expected] : cases) {
        std::string text = source;
        EXPECT_TRUE(ExpandContentBlocks(text)) << source;
        EXPECT_EQ(text, expected);
    }
}

TEST(ContentBlocks, AnOpenBlockLeavesTheSourceAlone)
{
    const std::string open = "BEGINCONTENT VAR c\r\na\r\n";
    std::string text = open;
    EXPECT_FALSE(ExpandContentBlocks(text));
    EXPECT_EQ(text, open);

    // A complete block followed by an open one gives true, but the text stays as it was, so true
    // does not mean that something was expanded.
    text = open + "ENDCONTENT\r\n" + open;
    EXPECT_TRUE(ExpandContentBlocks(text));
    EXPECT_EQ(text, open + "ENDCONTENT\r\n" + open);
}

TEST(ContentBlocks, ExpressionsAreSplicedInUnescaped)
{
    // The result has no outer quotes, which are left to the caller. Adjoining expressions get an
    // empty string between them, and a marker in lower case or without its closing percent sign
    // stays plain text.
    EXPECT_EQ(ExpandContentExpr("it's %Exp:f('a')%%Exp:b% %exp:c% 5%Exp:"),
              "it' + CHR(39) + 's ' + f('a') + '' + b + ' %exp:c% 5%Exp:");
}

} // namespace
