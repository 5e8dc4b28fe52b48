#include "lib_base/stringz.h"

#include "lib_base/scope.h"
#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

#include <climits>
#include <thread>

using namespace testing;

TEST(String, EachWayOfMakingOneHasItsExactCapacity)
{
    const auto after = [](tString string, auto edit) { return edit(string), string; };
    const struct {
        tString string;
        std::string_view text;
        int capacity;
    } cases[] = {
        {tString(""), "", 2},
        {tString("abc"), "abc", 5},
        {tString("abcdef", 4), "abc", 8},
        {tString(static_cast<const char*>(nullptr), 4), "", 5},
        {tString(5, 'x'), "xxxx", 8},
        {tString(5, '\0'), "", 8},
        {tString(4294967295U), "4294967295", 12},
        {tString(-1LL), "-1", 4},
        {tString("abcdef").Copy(2), "cdef", 8},
        {after({}, [](tString& s) { s = "abc"; }), "abc", 5},
        {after({}, [](tString& s) { s.SetSize(10); }), "", 11},
        {after("abc", [](tString& s) { s += 'd'; }), "abcd", 5},
        {after("abc", [](tString& s) { s += "de"; }), "abcde", 7},
        {after("abc", [](tString& s) { s.AppendChars('x', 2); }), "abcxx", 8},
        {after("abc", [](tString& s) { s.SetLength(1); }), "a", 5},
        {after("abc", [](tString& s) { s.Replace("b", "1234"); }), "a1234c", 8},
    };
    for (const auto& [string, text, capacity] : cases) {
        EXPECT_EQ(string.view(), text);
        EXPECT_EQ(string.c_str(), text);
        EXPECT_EQ(string.Capacity(), capacity) << text;
    }
}

TEST(String, EmptyStringsShareOneUncountedBlock)
{
    tString assigned = "abc";
    assigned = "";
    for (const tString& string :
         {tString(), tString(static_cast<const char*>(nullptr)), tString(0, 'x'), assigned})
        EXPECT_EQ(string.Ref(), &emptyStrRef);
    EXPECT_EQ(emptyStrRef.count, 0);
}

TEST(String, CopiesShareTheBlockAndMovesHandItOver)
{
    tString a = "abc";
    a.SetKeepCase(true);
    tString b = a;
    tString c = "other";
    c = b;
    tString& same = c;
    c = same;
    c = std::move(same);
    EXPECT_EQ(c.Ref(), a.Ref());
    EXPECT_TRUE(b.KeepsCase() && c.KeepsCase());
    EXPECT_EQ(a.Ref()->count, 3);

    tString d = std::move(b);
    d = std::move(c);
    EXPECT_EQ(a.Ref()->count, 2);
    d.SetSize(2);
    EXPECT_EQ(d.view(), "ab");
    EXPECT_EQ(a.Ref()->count, 1);
}

TEST(String, ABlockMayBeSharedBetweenThreads)
{
    const tString shared = "abc";
    const auto copyOften = [&] {
        for (int i = 0; i < 100'000; ++i)
            tString(shared).Clear();
    };
    std::thread other(copyOften);
    copyOften();
    other.join();
    EXPECT_EQ(shared.Ref()->count, 1);
}

TEST(String, OnlyGrowthIsHeldAgainstTheLimit)
{
    tString roomy(200, '\0');
    const ScopedValue limit(maxStringSize, 100);
    EXPECT_EQ(assertionOf([&] { roomy.SetSize(150); }), std::nullopt);
    EXPECT_EQ(assertionOf([] { tString().SetSize(99); }), std::nullopt);
    for (const int size : {100, -5, INT_MAX})
        EXPECT_EQ(assertionOf([&] { tString().SetSize(size); }), "String size overflow!");

    tString text = "abc";
    EXPECT_EQ(assertionOf([&] { text.SetLength(INT_MAX); }), "String size overflow!");
    EXPECT_EQ(assertionOf([&] { text.AppendChars('x', INT_MAX); }), "String size overflow!");
    EXPECT_EQ(assertionOf([&] { text.ReplaceFirst("b", tString(99, 'x')); }),
              "String size overflow!");
    EXPECT_EQ(text.view(), "abc");
}

TEST(String, AConstantStringNeverTouchesTheBlockItBorrows)
{
    const tString lender = "abc";
    tString constant;
    constant.SetConstRef(lender.Ref());
    EXPECT_NE(tString(constant).Ref(), lender.Ref());
    EXPECT_EQ((tString() = constant).view(), "abc");

    EXPECT_THAT(outputOf([&] { constant += 'd'; }), HasSubstr("Cannot update a constant string ["));
    EXPECT_EQ(constant.view(), "abcd");

    constant.SetConstRef(lender.Ref());
    EXPECT_THAT(outputOf([&] { constant.Clear(); }), HasSubstr("Cannot update a constant string"));

    constant.SetConstRef(lender.Ref());
    EXPECT_EQ(outputOf([&] { constant.SetSize(9); }), "");
    EXPECT_EQ(constant.view(), "");

    constant.SetConstRef(lender.Ref());
    EXPECT_EQ(assertionOf([&] { constant.SetConstRef(nullptr); }),
              "Cannot assign from NULL tStrRef*");
    EXPECT_EQ(lender.view(), "abc");
    EXPECT_EQ(lender.Ref()->count, 1);
}
