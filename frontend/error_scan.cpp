#include "frontend/error_scan.h"

#include "frontend/files.h"
#include "frontend/plain_text.h"
#include "lib_base/text/ascii.h"

#include <algorithm>

namespace {

struct KnownError {
    std::string_view text;
    bool inShortScan;
};

constexpr KnownError kKnownErrors[] = {
    {"DUPLICATE VARIABLE DECLARATION", false},
    {"NAME CONFLICTS WITH PREVIOUS DECLARATION", true},
    {"EXIT STATEMENT WITH NO LOOP IN SIGHT", true},
    {"LOOP STATEMENT WITH NO LOOP IN SIGHT", true},
    {"LOCAL DECLARATION FOLLOWS EXECUTABLE STATEMENT", false},
};

} // namespace

bool ScanErrorText(const std::string& path, bool enabled, bool shortScan)
{
    if (!enabled)
        return true;
    tDiskManLocal disk;
    const std::string messages = upperCased(readWholeFile(disk, path).value_or(""));
    return std::ranges::none_of(kKnownErrors, [&](const KnownError& error) {
        return (error.inShortScan || !shortScan) && contains(messages, error.text);
    });
}
