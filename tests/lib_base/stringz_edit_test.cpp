#include "lib_base/stringz.h"

#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <climits>
#include <type_traits>

namespace {

// Letter case is folded where a path or a comparison needs it, never by the string itself.
constexpr auto kLowers = [](auto& s) -> decltype(s.ToLower()) {};
constexpr auto kUppers = [](auto& s) -> decltype(s.ToUpper()) {};
static_assert(!std::is_invocable_v<decltype(kLowers), tString&> &&
              !std::is_invocable_v<decltype(kUppers), tString&>);

struct Edit {
    const char* name;
    const char* before;
    void (*apply)(tString&);
    std::string_view after;
};

#define EDIT(before, statement, after)                                                             \
    {                                                                                              \
#statement, before, [](tString & s) { statement; }, after                                  \
    }

const Edit kEdits[] = {
    EDIT("x", s.Append("abc", 2), "xab"),
    EDIT("x", s.Append(nullptr, 3), "x"),
    EDIT("x", s += 'y', "xy"),
    EDIT("x", s.Append(std::string_view("\0y", 2)), std::string_view("x\0y", 3)),
    EDIT("x", s.AppendChars('-', 1), "x-"),
    EDIT("x", s.AppendChars('-', 9), "x---------"),
    EDIT("x", s.PutChars('-', 1), "x-"),
    EDIT("x", s = s + "y", "xy"),
    EDIT("abc", s.Insert(0, "x"), "xabc"),
    EDIT("abc", s.Insert(3, tString("xy")), "abcxy"),
    EDIT("abc", s.Insert(4, "x"), "abc"),
    EDIT("abcd", s.Overwrite(1, "XY"), "aXYd"),
    EDIT("abcd", s.Overwrite(3, "XYZ..."), "abcX"),
    EDIT("abcdef", s.Remove(1), "a"),
    EDIT("abcdef", s.Remove(2, 2), "abef"),
    EDIT("abcdef", s.Remove(4, INT_MAX), "abcd"),
    EDIT("abcdef", s.Remove(7, 1), "abcdef"),
    EDIT("  a ", s.TrimLeft(), "a "),
    EDIT("\ta", s.TrimLeft(), "\ta"),
    EDIT("   ", s.TrimLeft(), ""),
    EDIT(" a  ", s.TrimRight(), " a"),
    EDIT("a\t", s.TrimRight(), "a\t"),
    EDIT("   ", s.TrimRight(), ""),
    EDIT("banana", s.ReplaceChar('a', 'o'), "bonono"),
    EDIT("aaaaa", s.Replace("aa", "b"), "bba"),
    EDIT("aabb", s.Replace("ab", "ba"), "abab"),
    EDIT("banana", s.Replace("a", "xaz"), "bxaznxaznxaz"),
    EDIT("banana", s.ReplaceFirst("an", "-"), "b-ana"),
    EDIT("abc", s.ReplaceFirst("", "Z"), "Z"),
    EDIT("abc", s.Fill('x'), "xxxx"),
    EDIT("abc", s.Fill('x', 7), "xxxxxxx"),
    EDIT("abc", s.Fill('\0', 99), ""),
    EDIT("a\xE9z", s.ToAscii(), "a?z"),
    EDIT("abc", s.Buffer()[0] = 'x', "xbc"),
    EDIT("old", s.GetSubStr("abcdef", 4, 9), "ef"),
    EDIT("abcdef", s = s.Copy(1, 2), "bc"),
    EDIT("old", s.SetInt(INT_MIN), "-2147483648"),
    EDIT("old", s.SetDouble(1234567.0), "1.23457e+06"),
    EDIT("old", s.Format("%s", ""), ""),

    // The argument lies in the string that changes.
    EDIT("abcdef", s += s, "abcdefabcdef"),
    EDIT("abcdef", s.Append(s.c_str() + 2), "abcdefcdef"),
    EDIT("abcdef", s.Insert(1, s), "aabcdefbcdef"),
    EDIT("abcdef", s.Insert(0, s.c_str() + 5), "fabcdef"),
    EDIT("abcdef", s.Overwrite(1, s.c_str(), 3), "aabcef"),
    EDIT("abcdef", s = s.c_str() + 2, "cdef"),
    EDIT("abcdef", s.GetSubStr(s, 3, 2), "de"),
    EDIT("aba", s.Replace(s.c_str() + 2, s.c_str()), "abababa"),
    EDIT("aba", s.ReplaceFirst("b", s), "aabaa"),
    EDIT("abc", s.sprintf("%s-%s", s.c_str(), s.c_str()), "abc-abc"),
};

} // namespace

TEST(StringEdit, GivesItsResultAndLeavesASharerAlone)
{
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        const tString sharer = edit.before;
        tString own = edit.before;
        tString shared = sharer;
        for (tString* string : {&own, &shared}) {
            edit.apply(*string);
            EXPECT_EQ(string->view(), edit.after);
            EXPECT_EQ(string->c_str()[string->Length()], '\0');
        }
        EXPECT_EQ(sharer.view(), edit.before);
    }
}

TEST(StringEdit, NeverWritesTheSharedEmptyBlock)
{
    for (const Edit& edit : kEdits) {
        if (std::strstr(edit.name, "c_str() +")) // needs a text to point into
            continue;
        tString empty;
        assertionOf([&] { edit.apply(empty); });
        ASSERT_EQ(tString().view(), "") << edit.name;
        ASSERT_STREQ(tString().c_str(), "") << edit.name;
    }
}

TEST(StringEdit, BadArgumentsAreAssertionsThatChangeNothing)
{
    const Edit faults[] = {
        EDIT("abc", s.Remove(0, -1), "Invalid String Size on tString::Remove()"),
        EDIT("abc", s.GetSubStr(s, -1, 1), "invalid pos on tString::GetSubStr()"),
        EDIT("abc", s.GetSubStr(s, 4, 1), "invalid len on tString::GetSubStr()"),
        EDIT("abc", s.Copy(-1), "invalid apos on tString::Copy()"),
        EDIT("abc", s.Copy(4), "invalid nb on tString::Copy()"),
        EDIT("abc", s.Copy(4, 1), "invalid len on tString::Copy()"),
        EDIT("abc", s[3], "string index out of bounds"),
        EDIT("abc", s.sprintf("%10240d", 1), "Insufficient Buffer on tString::sprintf()"),
        EDIT("abc", s.SetLength(-1), ""),
        EDIT("abc", s.PutChars('x', 2), ""),
    };
    for (const Edit& fault : faults) {
        tString string = fault.before;
        EXPECT_EQ(assertionOf([&] { fault.apply(string); }), fault.after) << fault.name;
        EXPECT_EQ(string.view(), fault.before);
    }

    tString string = "abc";
    EXPECT_EQ(outputOf([&] { string.Replace("", "x"); }),
              "\n[FATAL][SERVER] Invalid find string size");
    string.sprintf("%10239d", 1);
    EXPECT_EQ(string.Length(), 10239);
}

TEST(StringEdit, Comparisons)
{
    EXPECT_EQ(tString("1.9").CompareVersion("1.10"), -1);
    EXPECT_EQ(tString("2.0").CompareVersion("1.10"), 1);
    EXPECT_EQ(tString("1.2.3").CompareVersion("1.2.3.9"), -1);
    EXPECT_EQ(tString("1.2.3").CompareVersion("1.2.3.0.5"), 0);
    EXPECT_EQ(strICmp("ABC", "abd"), -1);
    EXPECT_EQ(strICmp("a", "A"), 0);
    EXPECT_EQ(strICmp("a\xE9", "A"), -23);
    EXPECT_TRUE(tString("  ").IsBlank());
    EXPECT_FALSE(tString(" \t").IsBlank());
}
