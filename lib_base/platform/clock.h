// The wall clock, and the time that files carry.

#pragma once

#include <ctime>
#include <string>

class tString;

// Seconds since 1970 in UTC, stored in 8 bytes.
using FileTime = std::time_t;
static_assert(sizeof(FileTime) == 8);

inline void timeToFileTime(const std::time_t* time, FileTime* fileTime)
{
    *fileTime = *time;
}

inline void fileTimeToTime(const FileTime* fileTime, std::time_t* time)
{
    *time = *fileTime;
}

// What std::tm counts its years from.
inline constexpr int kTmBaseYear = 1900;

// Both return `result`, or null for a time that has no calendar date.
std::tm* localTime(const std::time_t* time, std::tm* result);
std::tm* gmTime(const std::time_t* time, std::tm* result);

// The present moment, in local time unless `utc`.
std::tm calendarNow(bool utc = false);

// Seconds since local midnight, to the microsecond.
double timeOfDay();

// "31/12/1999 23:59:58"
std::string timestampOf(const std::tm& time);

// The local time as "31/12/1999 23:59:58.123". Two forms store it in `text` and return that.
std::string nowWithMilliseconds();
const char* nowWithMilliseconds(std::string& text);
const char* nowWithMilliseconds(tString& text);
