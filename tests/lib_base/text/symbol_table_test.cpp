#include "lib_base/text/symbol_table.h"

#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

using namespace testing;

TEST(SymbolTable, EqualTextsGetOnePointer)
{
    tSymTab table;
    EXPECT_EQ(getSymTabRef(table, nullptr, 1, false), nullptr);
    EXPECT_STREQ(getSymTabRef(table, "abc", 0, false), "");
    EXPECT_TRUE(table.pages.IsEmpty());

    const char* upper = getSymTabRef(table, "abc", 1, true);
    for (const char* text : {"\xE9", "abc", "AB", "abc"})
        getSymTabRef(table, text, 1, false);
    EXPECT_EQ(getSymTabRef(table, "ABC", 3, false), upper);
    EXPECT_THAT(std::vector<std::string>(table.symbols.begin(), table.symbols.end()),
                ElementsAre("AB", "ABC", "abc", "\xE9"));
    EXPECT_EQ(table.total, 9);
    EXPECT_EQ(table.lookups, 8);
}

TEST(SymbolTable, ASecondUserCollidesAndLeavesTheFirstInside)
{
    tSymTab table;
    table.busy = true;
    table.owner = 77;
    const auto lookUp = [&] { getSymTabRef(table, "a", 1, false); };
    EXPECT_THAT(outputOf([&] { EXPECT_EQ(assertionOf(lookUp), "*** GETSYMTABREF COLLISION ***"); }),
                ContainsRegex("]getSymTabRef Collision at [0-9]+ Owner 77\n"));
    EXPECT_TRUE(table.busy);
}

TEST(SymbolTable, IsUsableAfterAThrow)
{
    tSymTab table;
    table.symbols.Add(nullptr);
    EXPECT_EQ(assertionOf([&] { getSymTabRef(table, "a", 1, false); }), "invalid symbol found");
    table.symbols.Clear();
    EXPECT_STREQ(getSymTabRef(table, "a", 1, false), "a");
}
