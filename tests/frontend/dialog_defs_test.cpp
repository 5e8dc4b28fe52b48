/*
 * Checks the step that replaces dialog definitions, stored as hex digits in source comments, with
 * the code they encode, and that fills in compile time stamps. The helpers encode code as hex and
 * wrap it in the markers, and the tests compare the returned status and the rewritten text.
 */
#include "frontend/dialog_defs.h"

#include "frontend/plain_text.h"

#include <gtest/gtest.h>

namespace {

std::string hexOf(std::string_view text)
{
    std::string hex;
    // High digit first and in upper case: the letter o, 0x6F, becomes 6F. Lower-case digits would
    // be refused.
    for (const unsigned char byte : text)
        append(hex, "0123456789ABCDEF"[byte / 16], "0123456789ABCDEF"[byte % 16]);
    return hex;
}

// The end marker follows the hex directly, so a caller that wants it on its own line adds the line
// break to `hex`.
std::string definition(const std::string& hex)
{
    return "//$BEGINDIALOGDEF_a\n//$DIALOGCODE=" + hex + "//$ENDDIALOGDEF_a\n";
}

TEST(DialogDefs, AreReplacedByTheirCodeWhateverTheLineEnds)
{
    const std::string source = "one\n" + definition(hexOf("f(a, ; \r\nb)") + "\n") +
                               "//$BEGINDIALOGDEF_empty\n//$ENDDIALOGDEF_empty\n" +
                               definition(hexOf("g()") + "\n" + hexOf("o:Activate()")) + "two\n";
    for (std::string text : {source, withCrLf(source)}) {
        EXPECT_EQ(ConvertDialogDefs(text, 0), DialogDefs::Replaced);
        // The 7 is the line where the last definition begins: one line of text, three for the
        // first definition and two for the empty one come before it. Both sides pass through
        // withCrLf, so the kind of line end does not affect the comparison.
        EXPECT_EQ(withCrLf(text), withCrLf("one\n"
                                           "__IGNOREDEBUGLINE__()\nf(a, ; \nb)\n"
                                           "//$BEGINDIALOGDEF_empty\n//$ENDDIALOGDEF_empty\n"
                                           "__IGNOREDEBUGLINE__()\ng()\n"
                                           "__SYNCHRONIZEDEBUG__(7)\no:Activate()\n"
                                           "two\n"));
    }
}

TEST(DialogDefs, DamagedHexIsRefused)
{
    // In turn: a lower-case digit, a letter beyond F, a space, an odd digit, and a pair split by a
    // line break, which is not joined again.
    for (const char* hex : {"4a", "4G", "41 42", "414", "414\n1"}) {
        std::string text = definition(hex);
        EXPECT_EQ(ConvertDialogDefs(text, 0), DialogDefs::BadHex) << hex;
    }
}

TEST(DialogDefs, AnUnendedOneStaysAndTheTimeIsStamped)
{
    std::tm local{};
    strptime("2026-03-05 14:07:09", "%F %T", &local);
    // Lets mktime work out whether daylight saving applies, so the stamp shows the same local hour
    // again.
    local.tm_isdst = -1;

    std::string text = "//$BEGINDIALOGDEF_\n//$DIALOGCODE=41\n__COMPTIMESTAMP__+__COMPTIMESTAMP__";
    EXPECT_EQ(ConvertDialogDefs(text, std::mktime(&local)), DialogDefs::None);
    EXPECT_EQ(text, "//$BEGINDIALOGDEF_\n//$DIALOGCODE=41\n"
                    "\"20260305 14:07:09\"+\"20260305 14:07:09\"");
}

} // namespace
