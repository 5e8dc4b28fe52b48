/*
 * Checks how a variant changes type and how a list of variants is written out as text. Elements
 * are made in place by Emplace, which returns a pointer for setting the value that belongs to the
 * type letter.
 */
#include "lib_base/variant.h"

#include "tests/support/assertions.h"

#include <gtest/gtest.h>

TEST(Variant, SettingATypeGivesItsEmptyValue)
{
    tVariant value('A');
    value.List().Emplace('C')->Text() = "freed with the list";
    value.SetType('I');
    EXPECT_EQ(value.Type(), 'C');
    value.Text() = "abc";
    // Setting the type it already has still empties the value.
    value.SetType('C');
    EXPECT_EQ(value.Text().view(), "");
    EXPECT_EQ(assertionOf([&] { value.Number(); }), "");
}

TEST(Variant, AListDumpsALineForEachElement)
{
    tVariantList list;
    list.Emplace('C')->Text() = "abc";
    list.Emplace('L')->Logical() = true;
    list.Emplace('N')->Number() = 2.5;
    // Dates count in days, with day 2 being 1 January 1900, and .75 of a day is 18 hours.
    list.Emplace('D')->Date() = 2.75;
    for (const char type : {'U', 'D', 'L', 'A', 'X'})
        list.Emplace(type);

    // Dump appends, so the heading stays in front.
    tString text = "list:\n";
    list.Dump(text);
    EXPECT_EQ(text.view(), "list:\n"
                           "#0 [C] [abc]\n"
                           "#1 [L] [.T.]\n"
                           "#2 [N] [2]\n"
                           "#3 [D] [01/01/1900 18:0:0]\n"
                           "#4 [U] [NIL]\n"
                           "#5 [D] [00/00/0000 0:0:0]\n"
                           "#6 [L] [.F.]\n"
                           "#7 [A] []\n"
                           "#8 [X] []\n");
}
