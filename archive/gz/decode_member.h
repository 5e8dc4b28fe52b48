// Decoding the data of a gzip member or of a zip entry, and checking it against its CRC and size.

#pragma once

#include "archive/gz/state.h"

// Starts behind the header that gzReadHeader has read. Damaged data aborts the run. Error for a zip
// file with further entries, unless the output is standard output: the file must not be replaced
// by its first entry.
GzStatus gzDecodeMember(int input, int output);
