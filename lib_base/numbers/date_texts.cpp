#include "lib_base/numbers/date_texts.h"

#include "lib_base/log.h"
#include "lib_base/text/c_strings.h"
#include "lib_base/text/format.h"

#include <algorithm>
#include <array>
#include <unistd.h>

namespace {

constexpr std::array kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array kWeekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

constexpr int kSecondsPerHour = 3600;
constexpr int kMailPivot = 1970;

// A layout shows where the fields of a text stand: Year, Month (N by name), Day, hour, minute,
// second and fraction.
constexpr std::string_view kTimestampLayout = "DD/MM/YYYY hh:mm:ss.fff";
constexpr std::string_view kCompactLayout = "YYYYMMDD hh:mm:ss";
constexpr std::string_view kPreciseCompactLayout = "YYYYMMDD hh:mm:ss.fff";
constexpr std::string_view kListingLayout = "NNN DD YYYY hh:mm";
constexpr std::string_view kMailLayout = "---, DD NNN YY hh:mm:ss";
constexpr std::string_view kSeparatedDateLayout = "YYYY/MM/DD";
constexpr std::string_view kCompactDateLayout = "YYYYMMDD";

// As much of the field as `text` is long enough to hold.
std::string_view fieldOf(std::string_view text, std::string_view layout, char letter)
{
    const size_t start = layout.find(letter);
    return start < text.size() ? text.substr(start, std::ranges::count(layout, letter)) : "";
}

DateTime readFields(std::string_view text, std::string_view layout)
{
    const auto number = [&](char letter) { return leadingNumber(fieldOf(text, layout, letter)); };
    return {{number('Y'), number('M'), number('D')},
            {number('h'), number('m'), number('s'), number('f')}};
}

std::optional<DateTime> readFieldsWithMonthName(std::string_view text, std::string_view layout)
{
    const auto name = std::ranges::find(kMonthNames, fieldOf(text, layout, 'N'));
    if (name == kMonthNames.end())
        return std::nullopt;
    DateTime moment = readFields(text, layout);
    moment.date.month = static_cast<int>(name - kMonthNames.begin()) + 1;
    return moment;
}

bool storeLocalStandardTime(const std::optional<DateTime>& moment, std::time_t* time)
{
    if (!moment)
        return false;
    std::tm fields{};
    fields.tm_year = moment->date.year - kTmBaseYear;
    fields.tm_mon = moment->date.month - 1;
    fields.tm_mday = moment->date.day;
    fields.tm_hour = moment->time.hour;
    fields.tm_min = moment->time.minute;
    fields.tm_sec = moment->time.second;
    *time = std::mktime(&fields);
    return true;
}

std::string clockText(int hour, int minute, int second)
{
    return formatText("%02d:%02d:%02d", hour, minute, second);
}

std::string compactText(long year, int month, int day, const ClockTime& time)
{
    return formatText("%.4ld%.2d%.2d ", year, month, day) +
           clockText(time.hour, time.minute, time.second);
}

long yearOf(const std::tm& time)
{
    return long{time.tm_year} + kTmBaseYear;
}

template <typename Printer>
bool printLocalTime(const std::time_t* time, tString& text, Printer print)
{
    std::tm local{};
    if (!localTime(time, &local))
        return false;
    text = print(local);
    return true;
}

int secondsEastOfUtc(bool daylightSaving)
{
    tzset();
    return static_cast<int>(-timezone) + (daylightSaving ? kSecondsPerHour : 0);
}

bool shiftTimeText(std::string_view text, int seconds, const char* operation, tString& out,
                   tString& error)
{
    const auto refuse = [&](const char* fault, const char* advice) {
        error =
            formatText("Invalid date %s on %s. %s(", fault, operation, advice).append(text) + ")";
        return false;
    };
    const bool precise = text.size() == kPreciseCompactLayout.size();
    if (!precise && text.size() != kCompactLayout.size())
        return refuse("size", "");
    DateTime moment = readFields(text, kPreciseCompactLayout);
    if (text.find_first_not_of(" .:0123456789") != text.npos ||
        !encodeDate(moment.date, kEarliestPivot))
        return refuse("format", "Verify ");

    moment.time.second += seconds;
    const auto [date, time] = decodeDateTime(makeDateTime(moment, kEarliestPivot));
    out = compactText(date.year, date.month, date.day, time) +
          (precise ? formatText(".%.3d", time.millisecond) : "");
    return true;
}

CalendarDate readSlashedDate(std::string_view text)
{
    const auto take = [&text] {
        const std::string_view field = text.substr(0, text.find('/'));
        text.remove_prefix(std::min(field.size() + 1, text.size()));
        return leadingNumber(field);
    };
    return {take(), take(), take()};
}

CalendarDate readDate(tString& text)
{
    const size_t length = text.view().size();
    const bool separated = length == kSeparatedDateLayout.size();
    if (!separated && text.view().find('/') != std::string_view::npos)
        return readSlashedDate(text);

    // An incomplete date is padded one character beyond the layout.
    if (!separated && length < kCompactDateLayout.size())
        text.AppendChars('0', static_cast<int>(kCompactDateLayout.size() + 1 - length));
    text.ReplaceChar(' ', '0');
    return readFields(text, separated ? kSeparatedDateLayout : kCompactDateLayout).date;
}

} // namespace

bool formatLocalTime(tString& text, const std::time_t* time)
{
    return printLocalTime(time, text, timestampOf);
}

bool formatFileTime(const FileTime* time, tString& text)
{
    return printLocalTime(time, text, [](const std::tm& local) {
        return compactText(yearOf(local), local.tm_mon + 1, local.tm_mday,
                           {local.tm_hour, local.tm_min, local.tm_sec});
    });
}

bool formatFileTimeShort(const FileTime* time, tString& text)
{
    return printLocalTime(time, text, [](const std::tm& local) {
        return formatText("%3s %.2d %.2d:%.2d", kMonthNames[local.tm_mon], local.tm_mday,
                          local.tm_hour, local.tm_min);
    });
}

bool fileTimeToGMT(const FileTime* time, tString& text)
{
    std::tm utc{};
    if (!gmTime(time, &utc)) {
        LogPrint(kLogCategory, LogLevel::Error, "\n[ERROR][SERVER] %s%lu%s%llu\n",
                 translated("[Thread ").c_str(), static_cast<unsigned long>(gettid()),
                 translated("][fileTimeToGMT] Failed to convert QVFILETIME ").c_str(),
                 static_cast<unsigned long long>(*time));
        return false;
    }
    text = formatText("%s, %2.2d %s %ld %s GMT", kWeekdayNames[utc.tm_wday], utc.tm_mday,
                      kMonthNames[utc.tm_mon], yearOf(utc),
                      clockText(utc.tm_hour, utc.tm_min, utc.tm_sec).c_str());
    return true;
}

void formatDate(const char* suffix, tString& text, DayNumber value)
{
    const auto [year, month, day] = decodeDate(value);
    text = formatText("%02d/%02d/%04d %s", day, month, year, suffix ? suffix : "");
}

tString currentTime()
{
    const std::tm now = calendarNow();
    return tString(clockText(now.tm_hour, now.tm_min, now.tm_sec));
}

void timeTextShifted(char* buffer, int size, int hourOffset)
{
    const std::tm now = calendarNow();
    int hour = now.tm_hour + hourOffset;
    if (hour > kHoursPerDay)
        hour -= kHoursPerDay;
    else if (hour < 0)
        hour += kHoursPerDay;

    std::string text = clockText(hour, now.tm_min, now.tm_sec);
    text.resize(std::max(size, 0));
    std::ranges::copy(text, buffer);
}

DateTime parseTimestamp(const char* text)
{
    return readFields(text, kTimestampLayout);
}

bool parseCompactTime(const char* text, std::time_t* time)
{
    return storeLocalStandardTime(readFields(text, kCompactLayout), time);
}

bool parseListingTime(const char* text, std::time_t* time)
{
    return storeLocalStandardTime(readFieldsWithMonthName(text, kListingLayout), time);
}

bool parseMailTime(const char* text, std::time_t* time)
{
    std::optional<DateTime> moment = readFieldsWithMonthName(text, kMailLayout);
    if (moment)
        moment->date.year = fullYear(moment->date.year, kMailPivot);
    return storeLocalStandardTime(moment, time);
}

void tString::ParseDate(int& year, int& month, int& day)
{
    const CalendarDate date = readDate(*this);
    year = date.year;
    month = date.month;
    day = date.day;
}

DayNumber tString::ToDate(tString& rest) const
{
    const int blank = static_cast<int>(view().find(' '));
    const CalendarDate date = readFields(Copy(0, blank), kTimestampLayout).date;
    rest = Copy(blank + 1);
    return makeDate(date);
}

bool tString::utcToLocal(tString& out, tString& error, bool daylightSaving) const
{
    return shiftTimeText(view(), secondsEastOfUtc(daylightSaving), "utcToLocal", out, error);
}

bool tString::localToUTC(tString& out, tString& error, bool daylightSaving) const
{
    return shiftTimeText(view(), -secondsEastOfUtc(daylightSaving), "localToUTC", out, error);
}
