#include "lib_base/text/c_strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename Edit>
std::string edited(std::string text, Edit edit)
{
    text.append(2, '\0');
    edit(text.data());
    return text.c_str();
}

} // namespace

TEST(CStrings, EditsInPlace)
{
    EXPECT_EQ(edited("abc\n\r\n", chompLineEnd), "abc\n");
    EXPECT_EQ(edited("\n", chompLineEnd), "");
    EXPECT_EQ(edited("a\nb", chompLineEnd), "a\nb");
    EXPECT_EQ(edited("  a b ", trimText), "a b");
    EXPECT_EQ(edited("  ", trimText), "");
    EXPECT_EQ(edited("A\xC7\xC3O \xED\xE9", unaccentText), "ACAO i\xE9");
}

TEST(CStrings, OnlyADirectoryWithRoomGetsASeparator)
{
    const auto add = [](char* path) { addTrailingSeparator(path, 10); };
    EXPECT_EQ(edited("d.r/sub", add), "d.r/sub/");
    EXPECT_EQ(edited("a/b\\c", add), "a/b\\c\\");
    for (const char* path : {"dir/f.c", "dir/", "file", "dir/full"})
        EXPECT_EQ(edited(path, add), path);
}

TEST(CStrings, TokensByIndex)
{
    char token[3] = "?";
    EXPECT_EQ(getToken(",a,;bc,def", ",;", 1, token, sizeof(token)), 0);
    EXPECT_STREQ(token, "bc");
    for (const int index : {2, 3, -1}) {
        EXPECT_EQ(getToken(",a,;bc,def", ",;", index, token, sizeof(token)), 1);
        EXPECT_STREQ(token, "");
    }
    EXPECT_EQ(getToken("a", "", 0, token, sizeof(token)), 1);

    int number = 0;
    EXPECT_EQ(getTokenInt("a -12x", " ", 1, &number), 0);
    EXPECT_EQ(getTokenInt("a -12x", " ", 2, &number), 1);
    EXPECT_EQ(number, -12);

    EXPECT_EQ(countTokens(" a  b ", " "), 2);
    EXPECT_EQ(countTokens("a b", ""), 1);
    EXPECT_EQ(countTokens("", " "), 0);
}

TEST(CStrings, JoiningGivesTheArgumentsOfACommand)
{
    char joined[6];
    EXPECT_EQ(joinTokens("cmd,x,,y,zzz", ",", 1, joined, sizeof(joined)), 0);
    EXPECT_STREQ(joined, "x y z");
    EXPECT_EQ(joinTokens("cmd", ",", 1, joined, sizeof(joined)), 1);
    EXPECT_STREQ(joined, "");
}
