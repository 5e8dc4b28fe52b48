#include "lib_base/lists.h"

#include <gmock/gmock.h>

#include <vector>

using namespace testing;

TEST(TokList, RunsOfDelimitersSeparateNothing)
{
    const tTokList tokens(";a;b,;c d;", ";,");
    EXPECT_THAT(std::vector<tString>(tokens.begin(), tokens.end()), ElementsAre("a", "b", "c d"));
    EXPECT_EQ(tokens.Count(), 3);
    EXPECT_TRUE(tTokList(";;", ";").IsEmpty());
    EXPECT_TRUE(tTokList(nullptr, ";").IsEmpty());
}

TEST(List, ClearDeletesWhatItOwnsLastFirst)
{
    struct Witness {
        ~Witness() { deleted += name; }
        char name;
        std::string& deleted;
    };
    std::string deleted;
    Witness borrowed{'b', deleted};
    tList<Witness> list;
    list.Add(std::make_unique<Witness>('a', deleted));
    list.AddBorrowed(borrowed);
    list.Add(std::make_unique<Witness>('c', deleted));
    list.Clear();
    EXPECT_EQ(deleted, "ca");
    EXPECT_EQ(list.begin(), list.end());
}
