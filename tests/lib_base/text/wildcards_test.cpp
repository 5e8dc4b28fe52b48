/*
 * Checks matching of glob patterns, of patterns with % and _, and of patterns with * and ?, along
 * with the end position the matchers can report. Short glob patterns and texts built by
 * combinations() are compared with fnmatch, and cases with broken sets are spelled out by hand.
 * The integers after the text and the pattern are the offsets where matching starts.
 */
#include "lib_base/text/wildcards.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <string>
#include <vector>

namespace {

// Every text of up to `longest` of the `pieces`, the empty one first.
std::vector<std::string> combinations(const std::vector<std::string>& pieces, int longest)
{
    std::vector<std::string> all = {""};
    for (size_t first = 0; longest-- > 0;) {
        // The index carries on from round to round, so a round extends only what the round before
        // added: from a and b come a, b, then aa, ab, ba, bb.
        for (const size_t last = all.size(); first < last; ++first) {
            for (const std::string& piece : pieces)
                all.push_back(all[first] + piece);
        }
    }
    return all;
}

} // namespace

TEST(Wildcards, GlobAgreesWithTheCLibrary)
{
    const auto texts = combinations({"a", "b", "*"}, 4);
    for (const auto& pattern : combinations({"a", "*", "?", "\\*", "[a-b]", "[^a]", "[\\]*]"}, 4)) {
        for (const auto& text : texts) {
            // An empty pattern matches whatever the text is, while fnmatch would accept only the
            // empty text.
            ASSERT_EQ(globMatch(text.c_str(), 0, pattern.c_str(), 0),
                      pattern.empty() || fnmatch(pattern.c_str(), text.c_str(), 0) == 0)
                << text << " against " << pattern;
        }
    }
}

TEST(Wildcards, GlobHasItsOwnViewOfBrokenSets)
{
    EXPECT_FALSE(globMatch("a", 0, "[a", 0));
    EXPECT_FALSE(globMatch("a", 0, "[a\\", 0));
    EXPECT_FALSE(globMatch("a", 0, "[^]", 0));
    // What follows a stray closing bracket need not match: the text has no z.
    EXPECT_TRUE(globMatch("abc", 0, "a]z", 0));
}

TEST(Wildcards, TheOtherDialects)
{
    EXPECT_TRUE(likeMatch("abc", 0, "_b%", 0));
    EXPECT_TRUE(likeMatch("a%b", 0, "a\\%b", 0));
    EXPECT_FALSE(likeMatch("axb", 0, "a\\_b", 0));
    EXPECT_FALSE(likeMatch("ab", 0, "ab_", 0));
    EXPECT_FALSE(likeMatch("ab", 0, "A%", 0));
    EXPECT_TRUE(wildMatchText("Report.TXT", "*.t?t"));
    // Backslash and brackets are plain characters here, and case is ignored.
    EXPECT_TRUE(wildMatchText("a\\[b]", "A\\[*]"));
    EXPECT_FALSE(wildMatchText("ab", "a?c"));
}

TEST(Wildcards, ReportWhereThePatternEnded)
{
    int end = -1;
    EXPECT_TRUE(likeMatch("..abab", 2, "!%b%", 1, &end));
    EXPECT_EQ(end, 4);
    EXPECT_TRUE(likeMatch("abab", 0, "%b", 0, &end));
    EXPECT_EQ(end, 4);
    // The end counts from the start of the text, not from the offset.
    EXPECT_TRUE(wildMatch("abab", 1, "", 0, &end));
    EXPECT_EQ(end, 1);
}

TEST(Wildcards, ManyRunsDoNotExplode)
{
    std::string pattern;
    for (int i = 0; i < 40; ++i)
        pattern += "%a";
    const std::string text(10'000, 'a');
    EXPECT_TRUE(likeMatch(text.c_str(), 0, pattern.c_str(), 0));
    // The missing b makes the match fail; a matcher that went back into each earlier run would try
    // the ways to place 40 letters among 10,000.
    EXPECT_FALSE(likeMatch(text.c_str(), 0, (pattern + "b").c_str(), 0));
}
