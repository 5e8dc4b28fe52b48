/*
 * Checks the lines that tCallTimer prints when it is created, run and destroyed.
 */
#include "lib_base/platform/timers.h"

#include "tests/support/output.h"

#include <gmock/gmock.h>

TEST(CallTimer, PrintsALineAtEachStep)
{
    const std::string seconds = "[0-9]+\\.[0-9]{3}";
    const std::string head = "\\[Thread [0-9]+]\\[" + seconds + "] ";
    // The temporary dies at the end of its statement, so END is captured too, with the
    // constructor's arguments again.
    EXPECT_THAT(outputOf([] { tCallTimer("x", "a", 7).Run("b", 8); }),
                testing::MatchesRegex(head + "BEGIN \\(x\\) {13}\\(a:7\\)\n" +                //
                                      head + "RUN   \\(x\\)    " + seconds + " \\(b:8\\)\n" + //
                                      head + "END   \\(x\\) in " + seconds + " \\(a:7\\)\n"));
}
