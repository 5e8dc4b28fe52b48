/*
 * Checks the fixed texts for errno values and operating system numbers.
 */
#include "lib_base/platform/system_texts.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(SystemTexts, KnownAndUnknownNumbers)
{
    EXPECT_STREQ(errnoText(ENOENT), "No such file or directory");
    EXPECT_STREQ(errnoText(EDQUOT), "Quota exceeded");
    // Linux leaves 41 and 58 unassigned, and 123 comes right after EDQUOT.
    for (const int code : {-1, 41, 58, 123})
        EXPECT_STREQ(errnoText(code), "UNKNOW ERROR (UNIX)");
    EXPECT_STREQ(osName(), "Linux");
    EXPECT_STREQ(osName(33), "Undefined");
}
