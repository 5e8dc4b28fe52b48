// Gets the text of a source or a header out of its file.

#pragma once

#include "lib_base/diskman.h"

#include <string>

namespace precomp {

// Replaces `bytes` by those of the file. False when there is no such file to be opened for
// reading; a directory, a FIFO or a device is no such file. A file that opens and then cannot be
// read is an assertion.
bool readSourceFile(tDiskManAbs& disk, const std::string& path, tString& bytes);

// Just after readSourceFile has failed: whether the file is there all the same.
bool wasRefused(tDiskManAbs& disk, const std::string& path);

// A compressed file is "#zip", the text's length and the data's length as little-endian 32-bit
// numbers, and the data in zlib's format. This replaces such bytes by their text and leaves any
// others alone. A damaged file is an assertion.
void inflateIfCompressed(tString& bytes);

} // namespace precomp
