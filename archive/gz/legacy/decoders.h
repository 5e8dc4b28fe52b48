// The work routines for three formats that are older than gzip's. Each starts behind the two magic
// bytes. Damaged data aborts the run.

#pragma once

#include "archive/gz/state.h"

// LZW, as in ".Z" files. Error for a code width that it cannot handle.
GzStatus gzDecodeLzw(int input, int output);

// Pack: one Huffman code for the bytes of the whole file.
GzStatus gzDecodePack(int input, int output);

// LZH: matches in a window of 8 KiB, in blocks with a Huffman code each.
GzStatus gzDecodeLzh(int input, int output);

// There is no LZW encoder: says so, the first time, and returns Error.
GzStatus gzLzwOutput(int input, int output);
