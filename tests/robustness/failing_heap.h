// This program has a malloc of its own, in front of the real one. Every allocation of the process
// passes it: the library's, and those of Qt, zlib and the C and C++ libraries.

#pragma once

#include "tests/robustness/fault.h"

// While this is set, the allocations that it strikes are refused.
extern Fault* heapFault;

// What has been allocated and not freed. Only a difference means something.
long heapBytesInUse();
