// Where the running program and this library live.

#pragma once

#include "lib_base/stringz.h"

// Appends the directory of the host's executable, without a final slash, and returns 0. On failure
// it logs a warning, empties `path` and returns 1.
int getBinPath(tString& path);

// The directory of this library, with a final slash; "./" when it cannot be found.
tString ModuleDirectory();

// Sends the process a SIGSEGV.
void raiseSegv();
