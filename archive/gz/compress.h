// Writing a gzip member.

#pragma once

#include "archive/gz/state.h"

// Turns all that `input` has into one member, at the state's level and with its time stamp and,
// if saveName is set, the base name of its input. Every failure aborts the run.
GzStatus gzCompress(int input, int output);

// The usual read routine: reads the input descriptor, and keeps the CRC and the count of bytes in.
int gzReadFile(uint8_t* buffer, unsigned size);
