// Between doubles and their decimal digits.
//
// The three fcvt functions give a value's digits alone, rounded to `decimals` places. `point`
// receives how many of them stand before the decimal point, and `negative` the sign: 123.456 to
// two places is "12346" and 3, and 0.00123 to five places is "123" and -2.

#pragma once

#include <cstddef>

// Returns 0, or -1 for a buffer that is null or too small. `decimals` counts up to 17; a negative
// one rounds to tens, hundreds and so on, short of the first digit.
int fcvtR(int decimals, int* point, int* negative, char* buffer, size_t size, double value);

// The digits are good until the next call, on any thread.
const char* fcvtStatic(int decimals, int* point, int* negative, double value);

// The C library's fcvt under fcvtLock, cut to the buffer and to 30 digits. Zero has no sign.
void fcvtSafe(int decimals, int* point, int* negative, char* buffer, size_t size, double value);

struct DigitCounts {
    int total = 0; // without the zeros before the separator of a value below 1
    int decimals = 0;
};

// Reads a sign, up to 34 digits, a decimal separator and up to 34 more, each of them optional. The
// separator is ',', '.' or `separator`. A `length` of 0 means up to the NUL. Anything else in the
// text gives false and leaves `value` alone.
bool parseDecimal(const char* text, double* value, int length = 0, DigitCounts* counts = nullptr,
                  char separator = '.');
