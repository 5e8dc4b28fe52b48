// Looks through the compiler's messages for the errors of declaration and loop structure.

#pragma once

#include <string>

// False when `enabled` and the file at `path` reports such an error, in any letter case. A short
// scan lets duplicate and late declarations pass. A file that cannot be read reports none.
bool ScanErrorText(const std::string& path, bool enabled, bool shortScan);
