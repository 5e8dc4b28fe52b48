#include "parser/image.h"

#include "tests/parser/fixtures.h"

#include <gtest/gtest.h>

namespace {

struct List {
    size_t firstWord;
    size_t recordCount;
};

// What SSListedRecords visits in an image of `wordCount` words, as the word where each record
// begins, with ">" and the word of the next record where it has one.
template <typename Record>
std::string visited(size_t wordCount, const std::vector<List>& lists)
{
    const Words words(wordCount);
    const auto listAt = [&](size_t index) {
        const auto& [firstWord, recordCount] = lists[index];
        return std::span(reinterpret_cast<const Record*>(&words[firstWord]), recordCount);
    };
    const auto wordOf = [&](const Record* record) {
        return std::to_string(reinterpret_cast<const uint32_t*>(record) - words.data());
    };
    std::string visits;
    SSListedRecords<Record>::visit(
        bytesOf(words), lists.size(), listAt, [&](const Record& record, const Record* next) {
            visits += wordOf(&record) + (next ? ">" + wordOf(next) : "") + " ";
        });
    return visits;
}

} // namespace

// Lists in the order of the image are walked as they are, and others counted; both give the same.
TEST(ListedRecords, EachRecordAndEachPairThatOneListHoldsAreVisitedOnce)
{
    const std::pair<std::vector<List>, const char*> twoWordCases[] = {
        {{{0, 2}, {4, 1}, {6, 3}, {14, 1}}, "0>2 2 4 6>8 8>10 10 14 "},
        {{{6, 3}, {14, 1}, {0, 2}, {4, 1}}, "0>2 2 4 6>8 8>10 10 14 "},
        // shared, overlapping, begun inside another out of step with it, touching, empty
        {{{0, 3}, {2, 4}, {3, 2}, {0, 3}, {10, 1}, {12, 0}, {12, 1}},
         "0>2 2>4 3>5 4>6 5 6>8 8 10 12 "},
        {std::vector<List>(1000, {0, 3}), "0>2 2>4 4 "},
    };
    for (const auto& [lists, visits] : twoWordCases)
        EXPECT_EQ(visited<SSYaccEntry>(16, lists), visits);
    EXPECT_EQ(visited<SSLexTransition>(9, {{0, 2}, {1, 2}, {3, 2}}), "0>3 1>4 3>6 4 6 ");
}
