#include "lib_base/numbers/dates.h"

#include "lib_base/log.h"
#include "lib_base/numbers/arithmetic.h"
#include "lib_base/platform/clock.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr int kMonths = 12;
constexpr int kLastYear = 9999;

constexpr int kDaysPerYear = 365;
constexpr int kDaysPer4Years = 4 * kDaysPerYear + 1;
constexpr int kDaysPerCentury = 25 * kDaysPer4Years - 1;
constexpr int kDaysPer400Years = 4 * kDaysPerCentury + 1;

constexpr int kDaysPerTwelve = 12;
constexpr int kDaysPerBlock = kLastYear * kDaysPerYear;

// 30 December 1899, counting 1 January 0001 as day 1.
constexpr int kDayZero = 693'594;

// Julian days choose the calendar of a date by a weighted sum of its fields. For real dates the sum
// follows their order, but a day beyond the end of its month can carry a date across the change:
// 46 September 1582 counts as Gregorian, and so as 16 October.
constexpr int64_t fieldWeight(const CalendarDate& date)
{
    constexpr int kWeightOfAMonth = 31;
    constexpr int kWeightOfAYear = kMonths * kWeightOfAMonth;
    return int64_t{date.year} * kWeightOfAYear + int64_t{date.month} * kWeightOfAMonth + date.day;
}

constexpr int64_t kFirstGregorianWeight = fieldWeight({1582, 10, 15});
constexpr int64_t kFirstGregorianDay = 2'299'161;

// The Julian conversions count in years that start on 1 March, so that a leap day comes last.
// These are the Julian day numbers of 1 March of the year before year 1, in either calendar.
constexpr int64_t kJulianMarchZero = 1'721'118;
constexpr int64_t kGregorianMarchZero = 1'721'120;
constexpr int kMarch = 3;
constexpr int kDaysPer5Months = 153; // March to July, and again August to December

int monthLength(int year, int month)
{
    constexpr int kLengths[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kLengths[month - 1] + (month == 2 && isLeapYear(year));
}

int64_t floorDiv(int64_t dividend, int64_t divisor)
{
    return dividend / divisor - (dividend % divisor < 0);
}

// Nothing when they do not fit 32 bits, or `value` is not a number.
std::optional<int64_t> wholeDays(long double value)
{
    if (std::abs(value) <= std::numeric_limits<int32_t>::max())
        return static_cast<int64_t>(std::floor(value));
    return std::nullopt;
}

long double dayFraction(const ClockTime& time)
{
    const auto sinceMidnight =
        time.hour * 1h + time.minute * 1min + time.second * 1s + time.millisecond * 1ms;
    return static_cast<long double>(sinceMidnight / 1ms) / kMillisecondsPerDay;
}

long double millisecondsOfDay(long double value)
{
    return (value - std::floor(value)) * kMillisecondsPerDay;
}

ClockTime clockTimeOf(uint32_t milliseconds)
{
    const std::chrono::hh_mm_ss time(milliseconds * 1ms);
    return {static_cast<int>(time.hours() / 1h), static_cast<int>(time.minutes() / 1min),
            static_cast<int>(time.seconds() / 1s), static_cast<int>(time.subseconds() / 1ms)};
}

ClockTime roundedTimeOf(long double value)
{
    if (!std::isfinite(value))
        failAssertion("Datetime decoding round failure.");
    return clockTimeOf(std::lround(roundedToSignificantDigits(millisecondsOfDay(value))));
}

// Takes whole periods out of `days`. The last of a cycle's four is the one that holds the leap day.
uint32_t takePeriods(uint32_t& days, uint32_t period, uint32_t most = UINT32_MAX)
{
    const uint32_t periods = std::min(divMod(days, period).quotient, most);
    days -= periods * period;
    return periods;
}

CalendarDate dateAfter(uint32_t daysSinceYear1)
{
    uint32_t days = daysSinceYear1;
    int year = 1;
    year += 400 * takePeriods(days, kDaysPer400Years);
    year += 100 * takePeriods(days, kDaysPerCentury, 3);
    year += 4 * takePeriods(days, kDaysPer4Years);
    year += takePeriods(days, kDaysPerYear, 3);

    CalendarDate date = {year, 1, static_cast<int>(days) + 1};
    for (; date.day > monthLength(year, date.month); ++date.month)
        date.day -= monthLength(year, date.month);
    return date;
}

int64_t daysFromMarchTo(int64_t monthsSinceMarch)
{
    return floorDiv(kDaysPer5Months * monthsSinceMarch + 2, 5);
}

int firstDifference(const DateTime& a, const DateTime& b)
{
    const auto fields = [](const DateTime& moment) {
        const auto& [date, time] = moment;
        return std::array{date.year,   date.month,  date.day,        time.hour,
                          time.minute, time.second, time.millisecond};
    };
    const std::array ours = fields(a), theirs = fields(b);
    const auto [left, right] = std::ranges::mismatch(ours, theirs);
    return left == ours.end() ? 0 : *left - *right;
}

DateTime dateTimeOf(const std::tm& time)
{
    return {{time.tm_year + kTmBaseYear, time.tm_mon + 1, time.tm_mday},
            {time.tm_hour, time.tm_min, time.tm_sec}};
}

int dayShift(const ClockTime& time, int hourOffset)
{
    const int64_t hour = int64_t{time.hour} + hourOffset;
    return (hour > kHoursPerDay) - (hour < 0);
}

} // namespace

int fullYear(int year, int pivot)
{
    if (year < 0 || year > 99)
        return year;
    pivot = std::clamp(pivot, kEarliestPivot, kLastYear + 1);
    year += pivot / 100 * 100;
    return year < pivot ? year + 100 : year;
}

std::optional<DayNumber> encodeDate(CalendarDate date, int pivot, bool oneBased)
{
    if (date == CalendarDate{})
        return 0;
    const int year = fullYear(date.year, pivot);
    if (year < 0 || year > kLastYear || date.month < 1 || date.month > kMonths || date.day < 1 ||
        date.day > monthLength(year, date.month))
        return std::nullopt;

    const int past = year - 1;
    int days = past * kDaysPerYear + past / 4 - past / 100 + past / 400 + date.day;
    for (int month = 1; month < date.month; ++month)
        days += monthLength(year, month);
    return days - kDayZero - oneBased;
}

DayNumber makeDate(CalendarDate date, int pivot, bool oneBased)
{
    return encodeDate(date, pivot == 0 ? kDefaultPivot : pivot, oneBased).value_or(0);
}

DayNumber makeDateTime(const DateTime& moment, int pivot, bool oneBased)
{
    return makeDate(moment.date, pivot, oneBased) + dayFraction(moment.time);
}

uint64_t dateToStamp(DayNumber value, bool oneBased)
{
    const std::optional<int64_t> days = wholeDays(value);
    if (value == (oneBased ? -1 : 0) || !days || *days + kDayZero < 0)
        return 0;
    return static_cast<uint64_t>(*days + kDayZero) << 32 |
           static_cast<uint32_t>(millisecondsOfDay(value));
}

CalendarDate decodeDate(DayNumber value, bool oneBased)
{
    const auto day = static_cast<uint32_t>(dateToStamp(value, oneBased) >> 32);
    return day == 0 ? CalendarDate{} : dateAfter(oneBased ? day : day - 1);
}

ClockTime decodeTime(DayNumber value)
{
    return clockTimeOf(static_cast<uint32_t>(dateToStamp(value)));
}

DateTime decodeDateTime(DayNumber value, bool oneBased)
{
    return {decodeDate(value, oneBased), roundedTimeOf(value)};
}

JulianValue julianDay(CalendarDate date)
{
    if (date.year == 0)
        return 0;
    const bool early = date.month < kMarch;
    const int64_t year = int64_t{date.year} + (date.year < 0) - early;
    const int64_t month = int64_t{date.month} - kMarch + (early ? kMonths : 0);
    const int64_t days = floorDiv(year * kDaysPer4Years, 4) + daysFromMarchTo(month) + date.day - 1;

    const int64_t dayNumber = fieldWeight(date) < kFirstGregorianWeight
                                  ? kJulianMarchZero + days
                                  : kGregorianMarchZero + days - year / 100 + year / 400;
    return dayNumber + 1;
}

JulianValue julianDateTime(const DateTime& moment)
{
    return julianDay(moment.date) + dayFraction(moment.time);
}

CalendarDate julianToDate(JulianValue value)
{
    const std::optional<int64_t> whole = wholeDays(value);
    if (!whole)
        return {};
    const int64_t dayNumber = *whole - 1;

    int64_t days = dayNumber - kJulianMarchZero;
    if (dayNumber >= kFirstGregorianDay) {
        // With the dropped leap days put back, the Julian rule serves both calendars.
        days = dayNumber - kGregorianMarchZero;
        const int64_t centuries = (4 * days + 3) / kDaysPer400Years;
        days += centuries - centuries / 4;
    }
    int64_t year = floorDiv(4 * days + 3, kDaysPer4Years);
    days -= floorDiv(year * kDaysPer4Years, 4);
    const int64_t sinceMarch = (5 * days + 2) / kDaysPer5Months;
    const int64_t month = (sinceMarch + kMarch - 1) % kMonths + 1;
    year += month < kMarch;
    return {static_cast<int>(year > 0 ? year : year - 1), static_cast<int>(month),
            static_cast<int>(days - daysFromMarchTo(sinceMarch) + 1)};
}

DateTime decodeJulianDateTime(JulianValue value)
{
    return {julianToDate(value), roundedTimeOf(value)};
}

SpanValue encodeSpan(const Span& span)
{
    const int64_t days = int64_t{span.blocks} * kDaysPerBlock + int64_t{span.years} * kDaysPerYear +
                         int64_t{span.twelves} * kDaysPerTwelve + span.days;
    return days + dayFraction(span.time);
}

Span decodeSpan(SpanValue value)
{
    const ClockTime time = roundedTimeOf(value);
    int64_t days = std::llround(std::floor(value));
    const auto take = [&days](int unit) {
        return static_cast<int>(std::exchange(days, days % unit) / unit);
    };
    return {take(kDaysPerBlock), take(kDaysPerYear), take(kDaysPerTwelve), take(1), time};
}

int compareDates(DayNumber a, DayNumber b)
{
    return firstDifference({decodeDate(a), {}}, {decodeDate(b), {}});
}

int compareDateTimes(DayNumber a, DayNumber b)
{
    return firstDifference(decodeDateTime(a), decodeDateTime(b));
}

int compareJulianDates(JulianValue a, JulianValue b)
{
    return firstDifference({julianToDate(a), {}}, {julianToDate(b), {}});
}

int compareJulianDateTimes(JulianValue a, JulianValue b)
{
    return firstDifference(decodeJulianDateTime(a), decodeJulianDateTime(b));
}

DayNumber today()
{
    return todayShifted(0);
}

DayNumber todayShifted(int hourOffset, bool oneBased)
{
    const DateTime now = dateTimeOf(calendarNow());
    return makeDate(now.date, kDefaultPivot, oneBased) + dayShift(now.time, hourOffset);
}

DayNumber nowShifted(int pivot, int hourOffset, bool utc)
{
    const DateTime now = dateTimeOf(calendarNow(utc));
    return makeDateTime(now, pivot) + dayShift(now.time, hourOffset);
}
