/*
 * Prints fixed moments and the present as text, parses texts back, and converts between UTC and
 * local time. The fixture installs a zone one hour ahead of UTC for the life of a test, so local
 * and UTC results for kMoment differ by that hour. The member strings are reused from call to
 * call, which also shows that old contents get replaced.
 */
#include "lib_base/numbers/date_texts.h"

#include "tests/lib_base/time_zone.h"
#include "tests/support/assertions.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class DateTexts : public Test {
protected:
    static constexpr std::time_t kMoment = 981'173'106; // Saturday 3 February 2001, 04:05:06 UTC

    // POSIX zone strings count hours west of UTC, so CET-1 lies one hour east: 04:05:06 UTC prints
    // as 05:05:06.
    const TimeZone zone{"CET-1"};
    tString text;
    tString error;
};

} // namespace

TEST_F(DateTexts, PrintingAMoment)
{
    EXPECT_TRUE(formatLocalTime(text, &kMoment));
    EXPECT_EQ(text.view(), "03/02/2001 05:05:06");
    EXPECT_TRUE(formatFileTime(&kMoment, text));
    EXPECT_EQ(text.view(), "20010203 05:05:06");
    EXPECT_TRUE(formatFileTimeShort(&kMoment, text));
    EXPECT_EQ(text.view(), "Feb 03 05:05");
    EXPECT_TRUE(fileTimeToGMT(&kMoment, text));
    EXPECT_EQ(text.view(), "Sat, 03 Feb 2001 04:05:06 GMT");
    // Day 2 is 1 January 1900, day 0 being 30 December 1899. The time printed is the text passed
    // in, not the half day in the value.
    formatDate("noon", text, 2.5);
    EXPECT_EQ(text.view(), "01/01/1900 noon");

    // The year of this moment does not fit in the int that struct tm has for it, so the conversion
    // fails.
    const std::time_t beyond = INT64_MAX;
    EXPECT_FALSE(formatFileTimeShort(&beyond, text));
    EXPECT_THAT(outputOf([&] { EXPECT_FALSE(fileTimeToGMT(&beyond, text)); }),
                EndsWith("][fileTimeToGMT] Failed to convert QVFILETIME 9223372036854775807\n"));
}

TEST_F(DateTexts, PrintingThePresent)
{
    EXPECT_THAT(nowWithMilliseconds(text), MatchesRegex("../../2... ..:..:..\\.[0-9]{3}"));
    EXPECT_THAT(currentTime().c_str(), MatchesRegex("[0-2][0-9]:..:.."));
    // Nine marks go in and a length of 5 is passed. The four that remain show that nothing, not
    // even a terminator, is written after HH:MM.
    char shifted[] = "#########";
    timeTextShifted(shifted, 5, -24);
    EXPECT_THAT(shifted, MatchesRegex("[0-2][0-9]:[0-5][0-9]####"));
}

TEST_F(DateTexts, ParsingByPosition)
{
    std::time_t time = 0;
    EXPECT_TRUE(parseCompactTime("20010203 05:05:06", &time));
    EXPECT_EQ(time, kMoment);
    // The listing form pads the day with a blank and has no seconds, hence the six seconds less
    // than kMoment.
    EXPECT_TRUE(parseListingTime("Feb  3 2001 05:05", &time));
    EXPECT_EQ(time, kMoment - 6);
    EXPECT_TRUE(parseMailTime("Sat, 03 Feb 01 05:05:06", &time));
    // The unknown month must leave `time` alone, so the next line checks both this and the mail
    // time parsed just before.
    EXPECT_FALSE(parseListingTime("Fev 03 2001 05:05", &time));
    EXPECT_EQ(time, kMoment);
    EXPECT_EQ(parseTimestamp("03/02/2001 04:05:06.789"), (DateTime{{2001, 2, 3}, {4, 5, 6, 789}}));
}

TEST_F(DateTexts, ParsingStopsAtTheEndOfAShortText)
{
    // The text ends at the embedded null, after a year of 20. What follows would pass for more
    // fields if the parser went by position without looking for the end.
    EXPECT_EQ(parseTimestamp("03/02/20\0 9 04:05:06.789"), (DateTime{{20, 2, 3}, {}}));
    std::time_t time = 0;
    EXPECT_FALSE(parseMailTime("Sat\0 03 Feb 01 05:05:06", &time));
}

TEST_F(DateTexts, DatesInAString)
{
    // ParseDate also rewrites its string: blanks used as padding become zeros, so "2024 517" turns
    // into "20240517", while "2024/5/7" stays as it is.
    const struct {
        const char* before;
        CalendarDate date;
        std::string_view after;
    } cases[] = {
        {"2024- 5- 7", {2024, 5, 7}, "2024-05-07"},
        {"2024 517", {2024, 5, 17}, "20240517"},
        {"2024/5/7", {2024, 5, 7}, "2024/5/7"},
        {"202405", {2024, 5, 0}, "202405000"},
    };
    for (const auto& expected : cases) {
        CalendarDate date;
        (text = expected.before).ParseDate(date.year, date.month, date.day);
        EXPECT_EQ(date, expected.date) << expected.before;
        EXPECT_EQ(text.view(), expected.after);
    }

    text = "17/05/2024 10:00";
    // ToDate takes the date off the front and puts the rest into its argument, here the same
    // string. The second call then finds just "10:00", too short for a date.
    EXPECT_EQ(text.ToDate(text), makeDate({2024, 5, 17}));
    EXPECT_EQ(text.view(), "10:00");
    EXPECT_EQ(assertionOf([&] { text.ToDate(text); }), "invalid len on tString::Copy()");
}

TEST_F(DateTexts, BetweenUtcAndLocalTime)
{
    EXPECT_TRUE(tString("20240101 23:30:00").utcToLocal(text, error, false));
    EXPECT_EQ(text.view(), "20240102 00:30:00");
    // With the last argument true the shift is two hours: 01:59:59.007 on 1 March goes back to 29
    // February, 2024 being a leap year. The milliseconds are carried over.
    EXPECT_TRUE(tString("20240301 01:59:59.007").localToUTC(text, error, true));
    EXPECT_EQ(text.view(), "20240229 23:59:59.007");

    EXPECT_FALSE(tString("2024").utcToLocal(text, error, false));
    EXPECT_EQ(error.view(), "Invalid date size on utcToLocal. (2024)");
    // Both texts have the right length, so they get past the size check and fail on the separator
    // and on month 13.
    for (const std::string bad : {"20240101T23:30:00", "20241301 23:30:00"}) {
        EXPECT_FALSE(tString(bad).localToUTC(text, error, false));
        EXPECT_EQ(error.view(), "Invalid date format on localToUTC. Verify (" + bad + ")");
    }
}
