#include "parser/yacc_table.h"

#include "tests/parser/fixtures.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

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
