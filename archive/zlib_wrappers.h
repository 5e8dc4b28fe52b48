// zlib's one-shot calls behind 32-bit lengths.
//
// `*destLen` is the capacity of `dest` on the way in, and the number of bytes produced on the way
// out, whatever the result. The result is zlib's own status: 0 for success, -2 for a bad level,
// -3 for damaged or truncated data, -4 when memory ran out and -5 when `dest` is too small.

#pragma once

#include <cstdint>

inline constexpr int kZlibOk = 0;

int zlibUncompress(void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen);

// At the default level.
int zlibCompress(void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen);

// `level` is 0 to 9, or -1 for the default.
int zlibCompress2(void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen, int level);
