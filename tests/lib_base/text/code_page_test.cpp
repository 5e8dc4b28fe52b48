#include "lib_base/text/code_page.h"

#include "lib_base/scope.h"
#include "lib_base/stringz.h"
#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <iconv.h>

TEST(CodePage, EveryByteConvertsAsIconvConvertsIt)
{
    const iconv_t judge = iconv_open("UTF-8", "CP1252");
    const ScopeExit close([&] { iconv_close(judge); });
    for (int byte = 128; byte < 256; ++byte) {
        char text[] = {'a', static_cast<char>(byte), '\0'};
        char expected[8] = {};
        char *in = text, *out = expected;
        size_t inLeft = 2, outLeft = sizeof(expected);
        const bool defined = iconv(judge, &in, &inLeft, &out, &outLeft) == 0;

        ConversionStatus status;
        EXPECT_STREQ(ExcodeUtf8(text, &status).get(), defined ? expected : nullptr) << byte;
        EXPECT_EQ(status, defined ? ConversionStatus::Converted : ConversionStatus::UndefinedByte);
    }
}

TEST(CodePage, SaysWhyItGivesNoText)
{
    ConversionStatus status;
    EXPECT_EQ(ExcodeUtf8("plain", &status), nullptr);
    EXPECT_EQ(status, ConversionStatus::NothingToConvert);
    EXPECT_EQ(outputOf([&] { ExcodeUtf8("\x8D", &status); }),
              "*** Warning - ASCII 141 - Invalid conversion from cp1252 to utf-8\n"
              "*** Warning - Invalid conversion from cp1252 to utf-8\n");

    const ScopedValue limit(maxStringSize, 3);
    EXPECT_STREQ(ExcodeUtf8("\xE9", &status).get(), "\xC3\xA9");
    EXPECT_EQ(assertionOf([&] { ExcodeUtf8("\x80", &status); }),
              "String size overflow - ExcodeUtf8 - in conversion from cp1252 to utf-8!");
}
