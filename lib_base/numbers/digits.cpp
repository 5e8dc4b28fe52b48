#include "lib_base/numbers/digits.h"

#include "lib_base/numbers/arithmetic.h"
#include "lib_base/platform/critical_section.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/c_strings.h"
#include "lib_base/text/format.h"

#include <cstdlib>
#include <memory>
#include <ranges>

namespace {

constexpr int kMaxDecimals = 17;
constexpr size_t kMaxSafeDigits = 30;
constexpr const char* kDigits = "0123456789";

// Takes the point out of a printed number, and the leading zeros out of a non-zero one. Returns
// where the point stood.
int removePoint(std::string& number, bool isZero)
{
    const size_t point = std::min(number.find_first_not_of(kDigits), number.size());
    if (point == 0 || point == number.size())
        return static_cast<int>(point);
    number.erase(point, number.find_first_of(kDigits, point) - point);
    if (isZero || number.front() != '0')
        return static_cast<int>(point);

    const size_t zeros = std::min(number.find_first_not_of('0'), number.size());
    number.erase(0, zeros);
    return 1 - static_cast<int>(zeros);
}

bool isDigitRun(std::string_view text)
{
    return text.size() <= kLargestPowerOfTen && std::ranges::all_of(text, isAsciiDigit);
}

// Adds the smallest digit first, which loses the least.
double plusDigits(double sum, std::string_view digits)
{
    int exponent = 0;
    for (const char digit : digits | std::views::reverse)
        sum += (digit - '0') * powerOfTen(exponent++);
    return sum;
}

} // namespace

int fcvtR(int decimals, int* point, int* negative, char* buffer, size_t size, double value)
{
    if (!buffer)
        return -1;
    // Only a finite value loses its sign to the flag: an infinity or NaN prints it as "-inf".
    *negative = 0;
    if (std::isfinite(value)) {
        *negative = std::signbit(value);
        value = std::abs(value);
    }

    int droppedDigits = 0;
    for (; decimals < 0 && std::isfinite(value) && value / 10 >= 1; ++decimals, ++droppedDigits)
        value /= 10;

    std::string digits = formatText("%.*f", std::clamp(decimals, 0, kMaxDecimals), value);
    if (digits.size() >= size)
        return -1;
    *point = removePoint(digits, value == 0) + droppedDigits;
    digits.append(droppedDigits, '0');
    copyCut(digits, {buffer, size});
    return 0;
}

const char* fcvtStatic(int decimals, int* point, int* negative, double value)
{
    constexpr size_t kLargeSize = 328; // the largest double with all its decimals
    static char small[20];
    static std::unique_ptr<char[]> large;

    if (!large) {
        if (fcvtR(decimals, point, negative, small, sizeof(small), value) == 0)
            return small;
        large.reset(new (std::nothrow) char[kLargeSize]);
        if (!large)
            return small;
    }
    fcvtR(decimals, point, negative, large.get(), kLargeSize, value);
    return large.get();
}

void fcvtSafe(int decimals, int* point, int* negative, char* buffer, size_t size, double value)
{
    std::fill_n(buffer, size, '\0');
    const SectionLock lock(fcvtLock);
    const std::string_view digits = fcvt(value == 0 ? 0.0 : value, decimals, point, negative);
    copyCut(digits.substr(0, kMaxSafeDigits), {buffer, size});
}

bool parseDecimal(const char* text, double* value, int length, DigitCounts* counts, char separator)
{
    if (counts)
        *counts = {};
    if (!text || length < 0 || *text == '\0')
        return false;

    std::string_view number = length == 0 ? text : std::string_view(text, length);
    const bool negative = number.front() == '-';
    if (negative || number.front() == '+')
        number.remove_prefix(1);
    const size_t point = number.find_first_of(std::string{',', '.', separator});
    const std::string_view whole = number.substr(0, point);
    const std::string_view decimals = point == number.npos ? "" : number.substr(point + 1);
    if (!isDigitRun(whole) || !isDigitRun(decimals))
        return false;

    const int decimalCount = static_cast<int>(decimals.size());
    const double magnitude = plusDigits(plusDigits(0, decimals) / powerOfTen(decimalCount), whole);
    *value = negative ? -magnitude : magnitude;
    if (counts)
        *counts = {decimalCount + (magnitude < 1 ? 0 : static_cast<int>(whole.size())),
                   decimalCount};
    return true;
}
