// Arithmetic as the business language sees it: decimal, without the noise of binary fractions.

#pragma once

#include <cmath>

inline constexpr int kLargestPowerOfTen = 34;

// For an `exponent` from 0 to kLargestPowerOfTen.
double powerOfTen(int exponent);

// Rounds half away from zero at the 15th significant digit; a value below 1 at its 15th decimal.
long double roundedToSignificantDigits(long double value);

// Set, as it is by default, checkedMod works to 15 significant digits; clear, to 6 decimals.
extern bool significantDigitsMode;

// The remainder, with the sign of `dividend`; that of 0.3 and 0.1 is zero. Dividing by zero is an
// assertion.
double checkedMod(double dividend, double divisor);

// A pseudo-random number from `low` to `high` - 1; an empty range is an assertion. A `seed` other
// than 0 restarts the generator first.
int randomRange(int low, int high, int seed = 0);

inline bool isInfinite(double value)
{
    return std::isinf(value);
}
