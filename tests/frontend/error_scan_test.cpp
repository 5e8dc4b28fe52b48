/*
 * Checks a scan of a compiler's error file that returns true when it finds nothing to stop for.
 */
#include "frontend/error_scan.h"

#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorScan, AShortScanLetsDeclarationsPass)
{
    const TempDir dir;
    const std::string duplicate = dir.write("a", "a.prg(3) Duplicate variable declaration: x");
    const std::string loop = dir.write("b", "b.prg(4) EXIT statement with no loop in sight");

    // The full scan stops at a duplicate declaration and the short one lets it pass, but the
    // misplaced EXIT stops even the short one. A scan that is switched off, or whose file does not
    // exist, counts as passed.
    EXPECT_FALSE(ScanErrorText(duplicate, true, /*shortScan=*/false));
    EXPECT_TRUE(ScanErrorText(duplicate, true, /*shortScan=*/true));
    EXPECT_FALSE(ScanErrorText(loop, true, /*shortScan=*/true));
    EXPECT_TRUE(ScanErrorText(loop, /*enabled=*/false, false));
    EXPECT_TRUE(ScanErrorText(dir.path("missing"), true, false));
}

} // namespace
