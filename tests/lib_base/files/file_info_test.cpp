#include "lib_base/files/file_info.h"

#include <gtest/gtest.h>

namespace {

TEST(FileInfo, LettersComeInTheirOwnOrder)
{
    tString letters = "stale";
    tDMFileInfo info;
    info.SetAttributes(0x23);
    info.AttributeLetters(letters);
    EXPECT_EQ(letters.view(), "HAR");
    info.SetAttributes(-1);
    info.AttributeLetters(letters);
    EXPECT_EQ(letters.view(), "NHSADCREIOPZTV");
}

TEST(FileInfo, ALetterAsksForItsBitOnce)
{
    EXPECT_EQ(attributesFromLetters("ACDEHINOPRSTX"), 0x3FF7);
    EXPECT_EQ(attributesFromLetters("dDd"), 0x10);
    EXPECT_EQ(attributesFromLetters("ZV?"), 0);
}

TEST(FileInfo, ModeFromAttributes)
{
    EXPECT_EQ(modeFromAttributes(0x20), 0);
    EXPECT_EQ(modeFromAttributes(0x4000), 0xA000);
    EXPECT_EQ(modeFromAttributes(0x4010), 0xE000);
    EXPECT_EQ(modeFromAttributes(0x8000), 0x2000);
    EXPECT_EQ(modeFromAttributes(0x10000), 0x6000);
}

TEST(FileInfo, SortingIsByByteAndTakesTheFieldsAlong)
{
    tDMFileInfoList list;
    list.Emplace("\xE9", 1);
    list.Emplace("a", 2);
    list.Emplace("B", 3);
    list.SortByName();

    std::string order;
    for (const tDMFileInfo* info : list)
        order += info->name.c_str() + std::to_string(info->size);
    EXPECT_EQ(order, "B3a2\xE9"
                     "1");
}

} // namespace
