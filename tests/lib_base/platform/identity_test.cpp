/*
 * Checks which ini name, product code and owner name follow from the product letter, each case in
 * a child that prints them to stderr for EXPECT_EXIT to match.
 */
#include "lib_base/platform/identity.h"

#include <gtest/gtest.h>

namespace {

// A process takes one letter for life, so each case runs in a child.
[[noreturn]] void reportIdentity(const char* iniName, char letter)
{
    setServerIniName(iniName);
    setProductLetter(letter);
    // The second letter must be ignored, because the first has already decided.
    setProductLetter('5');
    translateOwnerName();
    std::fprintf(stderr, "%c %s %s %s", getProductLetter(), getServerIniName(), getProductCode(),
                 getOwnerName());
    _exit(0);
}

} // namespace

TEST(IdentityDeathTest, TheFirstLetterDecides)
{
    const testing::ExitedWithCode done(0);
    EXPECT_EXIT(reportIdentity("", '8'), done, "8 kw8srv.ini KW8 KW8$");
    EXPECT_EXIT(reportIdentity("", 'p'), done, "P ombrix.ini Pylox ZAPHE$");
    EXPECT_EXIT(reportIdentity("", 't'), done, "T zapheombrix.ini ZAPHE ZAPHE$");
    EXPECT_EXIT(reportIdentity("", 'x'), done, "X zapheombrix.ini ZAP ZAP$");
    // A name set beforehand is kept instead of ombrix.ini, cut from 300 to 255 characters.
    EXPECT_EXIT(reportIdentity(std::string(300, 'n').c_str(), 'p'), done, "P n{255} KZ7 KZ7$");
}
