/*
 * Lays numbers out by a picture, a text whose characters say what may stand in each place. The
 * tables pair a picture and a value with the exact text expected, and one output string serves all
 * the cases.
 */
#include "lib_base/numbers/pictures.h"

#include "tests/support/assertions.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Pictures, Numbers)
{
    // A 9 prints its digit even when zero, a Z blanks leading zeros along with separators among
    // them. The value is rounded first, so 9.999 becomes 10,00, overflows "9,99" and fills the
    // width with asterisks.
    const struct {
        const char* picture;
        double value;
        std::string_view text;
    } cases[] = {
        {"9999,99", 1234.5, "1234,50"},
        {"999,99", 5, "005,00"},
        {"ZZ9,99", 5, "  5,00"},
        {"ZZ9,99", 0.049, "  0,05"},
        {"Z.ZZ9,99", 1234.567, "1.234,57"},
        {"Z.ZZ9,99", 34, "   34,00"},
        {"ZZ,ZZ", 0.05, "  ,05"},
        {"9,9999999999", 0.5, "0,5000000000"},
        {"999,99", 123456, "******"},
        {"9,99", 9.999, "****"},
        {"9999", NAN, "****"},
        // A negative number shows its sign or nothing at all. One that rounds to zero has a blank
        // where its sign would stand.
        {"ZZ9,99", -5, " -5,00"},
        {"ZZ9,99", -0.5, " -0,50"},
        {"ZZ9,99", -123, "******"},
        {"9 99", -5, "0-05"},
        {"999,99", -5, "******"},
        {"ZZ9,99", -0.001, "  0,00"},
        {"9 99", -0.001, "0 00"},
        {"999,99", -0.001, "000,00"},
    };
    tString text;
    for (const auto& expected : cases) {
        pictureNumberComma(expected.picture, expected.value, text);
        EXPECT_EQ(text.view(), expected.text) << expected.value << " in " << expected.picture;
    }

    // The last argument rounds to a whole number, yet the decimal places are still printed.
    pictureNumber("Z,ZZ9.99", 1234.7, '.', text, true);
    EXPECT_EQ(text.view(), "1,235.00");
    EXPECT_EQ(assertionOf([&] { pictureNumberComma(nullptr, 1, text); }), "");
}

TEST(Pictures, WholeNumbers)
{
    // Digits fill the whole part from the right, stepping over the dash: "99-9" gives "04-2". With
    // "9,9" one place is left for two digits, hence the asterisks.
    const std::pair<const char*, std::string_view> cases[] = {
        {"9999", "0042"}, {"ZZ99", "  42"}, {"99-9", "04-2"}, {"999,9", "042,0"}, {"9,9", "***"}};
    tString text;
    for (const auto& [picture, expected] : cases) {
        pictureDigits(picture, "42", text);
        EXPECT_EQ(text.view(), expected);
    }
    // The sign takes the blank next to the first digit.
    pictureInt("ZZZ9", -5, text);
    EXPECT_EQ(text.view(), "  -5");
}
