#include "lib_base/platform/clock.h"

#include "lib_base/text/format.h"

#include <chrono>

namespace {

using namespace std::chrono;

struct Moment {
    std::tm calendar{};
    microseconds fraction{};
};

Moment now()
{
    const auto sinceEpoch = floor<microseconds>(system_clock::now().time_since_epoch());
    const std::time_t whole = floor<seconds>(sinceEpoch).count();
    Moment moment{.fraction = sinceEpoch - seconds(whole)};
    localTime(&whole, &moment.calendar);
    return moment;
}

std::string timestampOf(const std::tm& time)
{
    constexpr int kFirstYear = 1900;
    return formatText("%02d/%02d/%04d %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                      time.tm_year + kFirstYear, time.tm_hour, time.tm_min, time.tm_sec);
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

double timeOfDay()
{
    const auto [time, fraction] = now();
    const auto whole = hours(time.tm_hour) + minutes(time.tm_min) + seconds(time.tm_sec);
    return duration<double>(whole + fraction).count();
}

std::string nowAsTimestamp()
{
    return timestampOf(now().calendar);
}

std::string nowWithMilliseconds()
{
    const auto [time, fraction] = now();
    return timestampOf(time) + formatText(".%03d", static_cast<int>(fraction / 1ms));
}
