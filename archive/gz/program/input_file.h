// Finding the file that an argument names, and deciding whether to touch it.

#pragma once

#include "archive/gz/state.h"

// Sets the state's input name and status. A symbolic link is followed only with force or when
// writing to standard output. When decompressing, a missing name is also tried with the usual
// suffixes. Error has been reported.
GzStatus gzGetInputStatus(const char* name);

// False, with a warning, for anything but a regular file, and for one whose removal would leave its
// other links behind.
bool gzAcceptInputKind();
