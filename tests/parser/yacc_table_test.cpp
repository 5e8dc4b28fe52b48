#include "parser/yacc_table.h"

#include "tests/parser/fixtures.h"
#include "tests/support/deadline.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kShift = SSYaccAction::kShift;

// Both images below have this one production.
const Words kProductions{1, kFirstNonterminal};

Words tableHeader(uint32_t stateCount, uint32_t firstStateAt)
{
    const uint32_t productionsAt = parserLayout(stateCount, kProductions).productionsAt;
    return {kYaccTableMagic, 1, stateCount, firstStateAt, productionsAt};
}

// Every state holds one record: `count` shifts to state 1, on the tokens from 0 on, and as many
// gotos to state 0, on the nonterminals from the first on. The last word is the last goto's.
Words sharedRecordImage(uint32_t stateCount, uint32_t count)
{
    const uint32_t recordAt = parserLayout(stateCount, kProductions).statesAt;
    Words entries;
    for (uint32_t symbol = 0; symbol < count; ++symbol)
        entries.insert(entries.end(), {kShift | 1, symbol});
    for (uint32_t symbol = 0; symbol < count; ++symbol)
        entries.insert(entries.end(), {0, kFirstNonterminal + symbol});
    return joined({tableHeader(stateCount, recordAt),
                   Words(stateCount, recordAt),
                   kProductions,
                   {0, count, count},
                   entries});
}

// The records begin a word apart and run nearly to the end of the image. Each of their words is
// kEveryWord, which as a header gives as many actions and gotos, as an action is of no kind, and
// as a goto names a state. The last word but one is the last goto's of the last state alone.
constexpr uint32_t kEveryWord = 0x10000;
Words overlappingRecordsImage(uint32_t stateCount)
{
    const uint32_t recordsAt = parserLayout(stateCount, kProductions).statesAt;
    Words offsets;
    for (uint32_t state = 0; state < stateCount; ++state)
        offsets.push_back(recordsAt + 4 * state);
    const uint32_t recordWords = 3 + 4 * kEveryWord;
    return joined({tableHeader(stateCount, recordsAt), offsets, kProductions,
                   Words(stateCount - 1 + recordWords, kEveryWord)});
}

} // namespace

TEST(YaccTable, TheFirstEntryCountsForSmallAndLargeSymbols)
{
    constexpr uint32_t kAccept = SSYaccAction::kAccept;
    constexpr uint32_t kShift = SSYaccAction::kShift;
    const Words actions{kAccept, 5, kShift, 5, kAccept, 70000, kShift, 70000, kShift, kEndToken};
    const SSYaccTable table(bytesOf(parserImage({0, 0}, {{actions, {0x80000000, 9}}})), "t");
    EXPECT_EQ(table.action(0, 5), kAccept);
    EXPECT_EQ(table.action(0, 70000), kAccept);
    EXPECT_EQ(table.action(0, kEndToken), kShift);
    EXPECT_EQ(table.action(0, 4), SSYaccTable::kNoAction);
    EXPECT_EQ(table.action(0, 6), SSYaccTable::kNoAction);
    EXPECT_EQ(table.gotoState(0, 9), 0U);
    EXPECT_EQ(table.gotoState(0, 0x4000), SSYaccTable::kNoGoto);
}

TEST(YaccTable, KnowsItsFormsAndFiles)
{
    Words image = recoveringImage();
    for (const auto& [form, code] : {std::pair{0, 22}, {1, 0}, {2, 22}}) {
        image[0] = form;
        EXPECT_RAISES(SSYaccTable(bytesOf(image), "t"), code);
    }
    const TempDir dir;
    EXPECT_RAISES(SSYaccTable(dir.path("missing").c_str()), 12);
    EXPECT_RAISES(SSYaccTable(dir.path().c_str()), 22);
}

// The state that an error entry names must be one of the table's, as any entry's must.
TEST(YaccTable, AnErrorStateBeyondTheStatesIsRefused)
{
    constexpr uint32_t kHasErrorState = 2;
    const auto withErrorState = [](uint32_t errorState) {
        const Words accept{SSYaccAction::kAccept, kEndToken};
        return parserImage({0, 0}, {{accept, {}, kHasErrorState, errorState}, {accept}});
    };
    EXPECT_RAISES(SSYaccTable(bytesOf(withErrorState(1)), "t"), 0);
    EXPECT_RAISES(SSYaccTable(bytesOf(withErrorState(2)), "t"), 22);
}

// The sanitizer build is the judge of what is read.
TEST(YaccTable, DamageIsRefusedOrHarmless)
{
    const Words sound = lookaheadImage();
    for (size_t size = 0; size < bytesOf(sound).size(); ++size) {
        const int code = thrownBy([&] { SSYaccTable(bytesOf(sound).first(size), "t"); }).code();
        EXPECT_TRUE(code == 22 || code == 4) << size;
    }
    for (size_t index = 0; index < sound.size(); ++index) {
        for (const uint32_t word : {99U, 0x08000063U, 0x20000063U, 0xFFFFFFFFU}) {
            Words image = sound;
            image[index] = word;
            thrownBy([&] { TracingParser("1+-)", SSYaccTable(bytesOf(image), "t")).parse(); });
        }
    }
}

// Checking each state's record on its own would take minutes for these damaged images, and the
// deadline ends the test program long before.
TEST(YaccTable, LoadsInTimeInProportionToItsImageHoweverItsStatesShareRecords)
{
    const Deadline deadline;
    constexpr uint32_t kStates = 1'000'000;
    constexpr uint32_t kLast = 15'999;
    Words shared = sharedRecordImage(kStates, kLast + 1);
    {
        const SSYaccTable table(bytesOf(shared), "t");
        EXPECT_EQ(table.action(kStates - 1, kLast), kShift | 1);
        EXPECT_EQ(table.action(5, kLast + 1), SSYaccTable::kNoAction);
        EXPECT_EQ(table.gotoState(0, kFirstNonterminal + kLast), 0U);
    }
    shared.end()[-2] = kStates;
    EXPECT_RAISES(SSYaccTable(bytesOf(shared), "t"), 22);

    constexpr uint32_t kOverlapping = 200'000;
    Words overlapping = overlappingRecordsImage(kOverlapping);
    {
        const SSYaccTable table(bytesOf(overlapping), "t");
        EXPECT_EQ(table.action(kOverlapping - 1, kEveryWord), kEveryWord);
        EXPECT_EQ(table.gotoState(12'345, kEveryWord), kEveryWord);
        EXPECT_EQ(table.action(0, 5), SSYaccTable::kNoAction);
    }
    overlapping.end()[-2] = kOverlapping;
    EXPECT_RAISES(SSYaccTable(bytesOf(overlapping), "t"), 22);
}
