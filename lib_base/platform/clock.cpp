#include "lib_base/platform/clock.h"

#include "lib_base/stringz.h"
#include "lib_base/text/format.h"

#include <chrono>

namespace {

using namespace std::chrono;

struct Moment {
    std::tm calendar{};
    microseconds fraction{};
};

// All zeros when the clock fails.
Moment now(bool utc = false)
{
    Moment moment;
    timespec time{};
    if (clock_gettime(CLOCK_REALTIME, &time) == 0) {
        (utc ? gmTime : localTime)(&time.tv_sec, &moment.calendar);
        moment.fraction = floor<microseconds>(nanoseconds(time.tv_nsec));
    }
    return moment;
}

} // namespace

std::tm* localTime(const std::time_t* time, std::tm* result)
{
    return localtime_r(time, result);
}

std::tm* gmTime(const std::time_t* time, std::tm* result)
{
    return gmtime_r(time, result);
}

std::tm calendarNow(bool utc)
{
    return now(utc).calendar;
}

double timeOfDay()
{
    const auto [time, fraction] = now();
    const auto whole = hours(time.tm_hour) + minutes(time.tm_min) + seconds(time.tm_sec);
    return duration<double>(whole + fraction).count();
}

std::string timestampOf(const std::tm& time)
{
    return formatText("%02d/%02d/%04ld %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                      long{time.tm_year} + kTmBaseYear, time.tm_hour, time.tm_min, time.tm_sec);
}

std::string nowWithMilliseconds()
{
    const auto [time, fraction] = now();
    return timestampOf(time) + formatText(".%03d", static_cast<int>(fraction / 1ms));
}

const char* nowWithMilliseconds(std::string& text)
{
    return (text = nowWithMilliseconds()).c_str();
}

const char* nowWithMilliseconds(tString& text)
{
    return (text = nowWithMilliseconds()).c_str();
}

void tString::SetTimestamp()
{
    *this = timestampOf(calendarNow());
}
