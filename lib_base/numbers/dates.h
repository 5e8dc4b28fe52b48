// The calendar. A moment travels as one extended-precision number: whole days, with the time of
// day as its fraction. There are three ways to count the days.

#pragma once

#include <cstdint>
#include <optional>

// Gregorian days from 30 December 1899 or, `oneBased`, from the day after. The empty date encodes
// to 0; what decodes to it is 0 or, `oneBased`, -1.
using DayNumber = long double;

// The Julian day number plus 1. Dates before 15 October 1582 are in the Julian calendar, and year
// -1 is followed by year 1.
using JulianValue = long double;

// A length of time, in the units of a Span.
using SpanValue = long double;

inline constexpr int kHoursPerDay = 24;
inline constexpr int kMillisecondsPerDay = 86'400'000;

// A year from 0 to 99 means the one in the hundred years that start at the pivot.
inline constexpr int kDefaultPivot = 1940;
inline constexpr int kEarliestPivot = 1900;

// All zeros is the empty date.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const CalendarDate&) const = default;
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const ClockTime&) const = default;
};

struct DateTime {
    CalendarDate date;
    ClockTime time;

    bool operator==(const DateTime&) const = default;
};

struct Span {
    int blocks = 0;  // of 9999 years
    int years = 0;   // of 365 days
    int twelves = 0; // of 12 days
    int days = 0;
    ClockTime time;

    bool operator==(const Span&) const = default;
};

struct Division {
    uint32_t quotient;
    uint32_t remainder;
};

constexpr Division divMod(uint32_t dividend, uint32_t divisor)
{
    return {dividend / divisor, dividend % divisor};
}

constexpr bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The year itself, unless it is one from 0 to 99.
int fullYear(int year, int pivot);

// Nothing for a date that does not exist or lies after the year 9999.
std::optional<DayNumber> encodeDate(CalendarDate date, int pivot, bool oneBased = false);
// Both take a pivot of 0 for the default, and an invalid date for 0.
DayNumber makeDate(CalendarDate date, int pivot = 0, bool oneBased = false);
DayNumber makeDateTime(const DateTime& moment, int pivot = 0, bool oneBased = false);

// The day counted from 1 January 0001 in the high half, and the milliseconds of the day, cut off,
// in the low half. The empty date gives 0, and so does a value whose day is out of range.
uint64_t dateToStamp(DayNumber value, bool oneBased = false);
CalendarDate decodeDate(DayNumber value, bool oneBased = false);
// Cut off at the millisecond.
ClockTime decodeTime(DayNumber value);
// Here and below the time is rounded to the millisecond, which can make it 24:00 of the same day.
// A value that is not finite is an assertion.
DateTime decodeDateTime(DayNumber value, bool oneBased = false);

// The year 0 gives 0.
JulianValue julianDay(CalendarDate date);
JulianValue julianDateTime(const DateTime& moment);
CalendarDate julianToDate(JulianValue value);
DateTime decodeJulianDateTime(JulianValue value);

SpanValue encodeSpan(const Span& span);
Span decodeSpan(SpanValue value);

// `a` minus `b` in the first field, from the year down, in which they differ; 0 when none does.
int compareDates(DayNumber a, DayNumber b);
int compareDateTimes(DayNumber a, DayNumber b);
int compareJulianDates(JulianValue a, JulianValue b);
int compareJulianDateTimes(JulianValue a, JulianValue b);

// The local date.
DayNumber today();
// A day later when the hour plus `hourOffset` is above 24, a day earlier when it is below 0.
DayNumber todayShifted(int hourOffset, bool oneBased = false);
// The present, to the second. The offset moves the day as above, but not the hour.
DayNumber nowShifted(int pivot, int hourOffset, bool utc);
