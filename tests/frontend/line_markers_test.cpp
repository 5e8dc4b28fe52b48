#include "frontend/line_markers.h"

#include <gtest/gtest.h>

namespace {

TEST(LineMarkers, CallsBecomeMarkers)
{
    EXPECT_EQ(resolveLineMarkers("__IGNOREDEBUGLINE__()\n__SYNCHRONIZEDEBUG__( 1 2 )\n"
                                 "__SYNCHRONIZEDEBUG__()\n__SYNCHRONIZEDEBUG__(-3)\n"
                                 "__SYNCHRONIZEDEBUG__(4x5",
                                 "t.prg", "a"),
              "#line 0 \"a\"\n#line 12 \"a\"\n#line 0 \"a\"\n#line 0 \"a\"\n#line 4 \"a\"");
}

TEST(LineMarkers, ASourceNameThatHoldsTheTemporaryNameIsPutInOnce)
{
    EXPECT_EQ(resolveLineMarkers("o/zorvi0.prg, O/ZORVI0.Prg", "o/zorvi0.prg", "O/O/ZORVI0.PRG"),
              "O/O/ZORVI0.PRG, O/O/ZORVI0.PRG");
}

} // namespace
