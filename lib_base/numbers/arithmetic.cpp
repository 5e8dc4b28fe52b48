#include "lib_base/numbers/arithmetic.h"

#include "lib_base/log.h"
#include "lib_base/platform/critical_section.h"

#include <cstdint>
#include <cstdlib>

bool significantDigitsMode = true;

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kFixedDecimals = 6;
constexpr double kLargestNoise = 9e-14;

constexpr double kPowersOfTen[kLargestPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23,
    1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34};

long double roundedToDecimals(long double value, int decimals)
{
    return std::round(value * powerOfTen(decimals)) / powerOfTen(decimals);
}

double modToSignificantDigits(double dividend, double divisor)
{
    const auto quotient =
        static_cast<double>(std::trunc(roundedToSignificantDigits(dividend / divisor)));
    const double remainder = dividend - quotient * divisor;
    if (std::abs(remainder) <= kLargestNoise)
        return std::copysign(0.0, remainder);
    return static_cast<double>(roundedToSignificantDigits(remainder));
}

void checkDivisor(double divisor)
{
    if (divisor == 0)
        throwAssert("", 0, "Attempt to perform an illogical operation division by zero.");
}

double modToFixedDecimals(double dividend, double divisor)
{
    const auto rounded = [](double value) {
        return static_cast<double>(roundedToDecimals(value, kFixedDecimals));
    };
    dividend = rounded(dividend);
    divisor = rounded(divisor);
    checkDivisor(divisor); // a tiny one has just become zero
    return rounded(dividend - rounded(std::trunc(rounded(dividend / divisor)) * divisor));
}

} // namespace

double powerOfTen(int exponent)
{
    return kPowersOfTen[exponent];
}

long double roundedToSignificantDigits(long double value)
{
    int wholeDigits = 0;
    while (wholeDigits < kSignificantDigits && std::abs(value) >= powerOfTen(wholeDigits))
        ++wholeDigits;
    return roundedToDecimals(value, kSignificantDigits - wholeDigits);
}

double checkedMod(double dividend, double divisor)
{
    checkDivisor(divisor);
    return significantDigitsMode ? modToSignificantDigits(dividend, divisor)
                                 : modToFixedDecimals(dividend, divisor);
}

int randomRange(int low, int high, int seed)
{
    const SectionLock lock(randomLock);
    if (seed != 0)
        std::srand(seed);
    if (low >= high)
        failAssertion("Invalid random range");
    return static_cast<int>(low + std::rand() % (int64_t{high} - low));
}
