#include "lib_base/text/string_list.h"

#include <gtest/gtest.h>

#include <thread>

TEST(StringList, FindsAndDeletesByIndex)
{
    tStringList list;
    for (const char* text : {"one", "hello", "low"})
        EXPECT_TRUE(list.Add(text));
    EXPECT_FALSE(list.Add(nullptr));

    int position = 0;
    EXPECT_STREQ(list.FindSubstring("lo", &position), "hello");
    EXPECT_EQ(position, 3);
    EXPECT_EQ(list.FindSubstring("x"), nullptr);
    EXPECT_FALSE(list.Exists("hell") || list.Exists(nullptr));

    const tStringList copy = list;
    EXPECT_TRUE(list.Delete(1));
    EXPECT_EQ(list.IndexOf("low"), 1);
    EXPECT_EQ(copy.IndexOf("low"), 2);
    for (const int outside : {-1, 2}) {
        EXPECT_EQ(list.Get(outside), nullptr);
        EXPECT_FALSE(list.Delete(outside));
    }
}

TEST(StringList, TwoThreadsMayAssignInOppositeDirections)
{
    tStringList a, b;
    a.Add("x");
    b.Add("x");
    const auto assignOften = [](tStringList& to, const tStringList& from) {
        for (int i = 0; i < 10'000; ++i)
            to = from;
    };
    std::thread other([&] { assignOften(a, b); });
    assignOften(b, a);
    other.join();
    EXPECT_EQ(a.Count(), 1);
    EXPECT_STREQ(b.Get(0), "x");
}
