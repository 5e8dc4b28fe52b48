// The wall clock, in local time.

#pragma once

#include <ctime>
#include <string>

// Both return `result`, or null for a time that has no calendar date.
std::tm* localTime(const std::time_t* time, std::tm* result);
std::tm* gmTime(const std::time_t* time, std::tm* result);

// Seconds since midnight, to the microsecond.
double timeOfDay();

// "31/12/1999 23:59:58"
std::string nowAsTimestamp();

// "31/12/1999 23:59:58.123"
std::string nowWithMilliseconds();
