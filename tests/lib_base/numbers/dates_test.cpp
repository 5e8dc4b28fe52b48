/*
 * Checks the conversions between calendar fields and two numberings of days: one that starts at 30
 * December 1899 and a Julian one. The first is compared with std::chrono day by day, the second is
 * inverted over a long run of values. Times travel as the fraction of a day, so several tests aim
 * at rounding near midnight. The last test brackets the current time between two readings of the
 * clock.
 */
#include "lib_base/numbers/dates.h"

#include "tests/lib_base/time_zone.h"
#include "tests/support/assertions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace std::chrono;

TEST(Dates, EveryDayAgreesWithTheStandardCalendar)
{
    constexpr sys_days kDayZero = 1899y / December / 30;
    // The walk starts at year 100 because short years are moved into a century, as the next test
    // shows.
    for (sys_days day = 100y / January / 1; day < 2500y / January / 1; day += days(1)) {
        const year_month_day fields = day;
        const CalendarDate date = {int(fields.year()), int(unsigned(fields.month())),
                                   int(unsigned(fields.day()))};
        const DayNumber number = (day - kDayZero).count();
        ASSERT_EQ(makeDate(date), number);
        // The flag selects a numbering that is one lower, and decodeDate must be given the same
        // flag to undo it.
        ASSERT_EQ(makeDate(date, 0, true), number - 1);
        // Number 0 stands for no date, so 30 December 1899 encodes to 0 but decodes to empty
        // fields.
        ASSERT_EQ(decodeDate(number), number == 0 ? CalendarDate{} : date);
        ASSERT_EQ(decodeDate(number - 1, true), decodeDate(number));
        // Before this day julianDay follows the Julian calendar, while std::chrono extends the
        // Gregorian one backwards, so the two part.
        if (day >= 1582y / October / 15) {
            ASSERT_EQ(julianDay(date), number + 2'415'020);
        }
    }
}

TEST(Dates, EncodingPlacesShortYearsAndRefusesImpossibleDates)
{
    // Without a second argument, 40 falls in 1940 and 39 in 2039. A base of 1700 does not bring
    // year 5 down to 1705.
    EXPECT_EQ(decodeDate(makeDate({40, 1, 1})).year, 1940);
    EXPECT_EQ(decodeDate(makeDate({39, 1, 1})).year, 2039);
    EXPECT_EQ(decodeDate(makeDate({5, 1, 1}, 1700)).year, 1905);
    // Fields that are all zero are the empty date and encode to 0. A zero month beside a real year
    // is refused below.
    EXPECT_EQ(encodeDate({0, 0, 0}, 1940), 0);
    for (const CalendarDate date : {CalendarDate{2024, 0, 5},
                                    {1900, 2, 29},
                                    {2024, 13, 1},
                                    {2024, -1, 1},
                                    {2024, 1, -1},
                                    {10000, 1, 1},
                                    {-1, 1, 1}})
        EXPECT_EQ(encodeDate(date, 1940), std::nullopt) << date.year << '-' << date.month;
}

TEST(Dates, JulianValuesInvertOnBothSidesOfYearOne)
{
    // This is one more than the usual astronomical day number of that date, 2,451,545.
    EXPECT_EQ(julianDay({2000, 1, 1}), 2'451'546);
    EXPECT_EQ(julianDay({1582, 10, 15}), 2'299'162);
    // The day after 4 October 1582 was 15 October, so the two values are neighbours.
    EXPECT_EQ(julianDay({1582, 10, 4}), 2'299'161);
    EXPECT_EQ(julianDay({-4713, 1, 1}), 1);
    // There is no year 0: the last day of year -1 comes right before 1 January of year 1.
    EXPECT_EQ(julianDay({1, 1, 1}) - julianDay({-1, 12, 31}), 1);
    EXPECT_EQ(julianDay({0, 5, 5}), 0);
    for (int value = -2000; value < 2'600'000; ++value) {
        // The half day must not push the result into the next date.
        const CalendarDate date = julianToDate(value + 0.5L);
        ASSERT_EQ(julianDay(date), value);
        ASSERT_TRUE(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31);
    }
}

TEST(Dates, JulianDaysChooseTheCalendarByTheWeightedFields)
{
    // 1582 x 372 + 9 x 31 + 45 falls one short of the first Gregorian date's sum.
    EXPECT_EQ(julianDay({1582, 9, 45}), 2'299'172);
    // One day more reaches 588,829, the sum for 15 October 1582, and the date is read as
    // Gregorian: 16 October. Day 45 was still 15 October of the Julian calendar, which is 25
    // October in the Gregorian one, so the value drops by nine.
    EXPECT_EQ(julianDay({1582, 9, 46}), 2'299'163);
    EXPECT_EQ(julianDay({1582, 9, 46}), julianDay({1582, 10, 16}));
}

TEST(Dates, TheTimeOfDaySurvivesEveryEncoding)
{
    for (const ClockTime time : {ClockTime{0, 0, 0, 1}, {12, 34, 56, 789}, {23, 59, 59, 999}}) {
        // Dates in 1850 have negative day numbers, where the time must still count forward from
        // midnight.
        for (const CalendarDate date : {CalendarDate{9999, 12, 31}, {1850, 2, 3}}) {
            const DateTime moment = {date, time};
            EXPECT_EQ(decodeDateTime(makeDateTime(moment)), moment);
            EXPECT_EQ(decodeJulianDateTime(julianDateTime(moment)), moment);
        }
        const Span span = {2, 9998, 30, 4, time};
        // 3'649'635 is 9999 x 365, so this span is one day short of three such blocks. Rounding
        // 23:59:59.999 up would carry into the first field.
        EXPECT_EQ(std::floor(encodeSpan(span)), 3 * 3'649'635 - 1);
        EXPECT_EQ(decodeSpan(encodeSpan(span)), span);
    }

    // 1e-10 of a day is 8.64 microseconds. decodeTime stays at the last millisecond, while
    // decodeDateTime keeps the day and gives hour 24.
    const DayNumber almostThree = 3 - 1e-10L;
    EXPECT_EQ(decodeTime(almostThree), (ClockTime{23, 59, 59, 999}));
    EXPECT_EQ(decodeDateTime(almostThree), (DateTime{{1900, 1, 1}, {24, 0, 0, 0}}));
    // The upper 32 bits hold the day, counted with 1 January of year 1 as day 1, and the lower 32
    // the milliseconds since midnight. Day 2 becomes 693,594 + 2, and noon is 43,200,000.
    EXPECT_EQ(dateToStamp(2.5), 693'596ULL << 32 | 43'200'000);
}

TEST(Dates, ValuesOutsideTheCalendarAreEmptyOrAnAssertion)
{
    for (const DayNumber value : {-1e7L, 1e30L, DayNumber{NAN}})
        EXPECT_EQ(decodeDate(value), CalendarDate{});
    EXPECT_EQ(assertionOf([] { decodeDateTime(NAN); }), "Datetime decoding round failure.");
}

TEST(Dates, ComparingGivesTheFirstDifference)
{
    const DateTime a = {{2024, 2, 28}, {5}}, b = {{2024, 5, 1}, {}}, later = {a.date, {5, 0, 7}};
    // The result is the difference of the first field that differs: months 2 and 5 give -3, and
    // the days are not reached. The times of `a` and `later` differ by seven seconds, which
    // compareDates ignores.
    EXPECT_EQ(compareDates(makeDateTime(a), makeDateTime(b)), -3);
    EXPECT_EQ(compareDates(makeDateTime(a), makeDateTime(later)), 0);
    EXPECT_EQ(compareDateTimes(makeDateTime(later), makeDateTime(a)), 7);
    EXPECT_EQ(compareJulianDates(julianDateTime(b), julianDateTime(a)), 3);
    EXPECT_EQ(compareJulianDateTimes(julianDateTime(a), julianDateTime(later)), -7);
}

TEST(Dates, ThePresentFollowsTheClock)
{
    // The zone is six hours ahead of UTC, the 0.25 of a day that is taken off or added below.
    const TimeZone zone("EAST-6");
    const auto utcNow = [] { return std::time(nullptr) / 86'400.0L + makeDate({1970, 1, 1}); };
    const DayNumber before = utcNow();
    const DayNumber utc = nowShifted(0, 0, true);
    const DayNumber local = nowShifted(0, 0, false) - 0.25;
    // The constants bring both shifted results back to the current day.
    const DayNumber days[] = {today(), todayShifted(25) - 1, todayShifted(-24, true) + 2};
    const DayNumber after = utcNow() + 1.0 / 86'400; // std::time reads a coarser clock

    for (const DayNumber moment : {utc, local})
        EXPECT_TRUE(before - 1e-9 <= moment && moment <= after + 1e-9);
    // The bounds allow midnight to pass between the two readings.
    for (const DayNumber day : days)
        EXPECT_TRUE(std::floor(before + 0.25) <= day && day <= after + 0.25);
}
