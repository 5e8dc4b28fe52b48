// Dates and times as text. Names of months and weekdays are English in every locale.

#pragma once

#include "lib_base/numbers/dates.h"
#include "lib_base/platform/clock.h"
#include "lib_base/stringz.h"

// A time that has no calendar date gives false and leaves `text` alone.
bool formatLocalTime(tString& text, const std::time_t* time);  // "31/12/1999 23:59:58"
bool formatFileTime(const FileTime* time, tString& text);      // "19991231 23:59:58"
bool formatFileTimeShort(const FileTime* time, tString& text); // "Dec 31 23:59"
// "Fri, 31 Dec 1999 23:59:58 GMT". This one is in UTC, and logs its failure.
bool fileTimeToGMT(const FileTime* time, tString& text);

// "31/12/1999 ", then `suffix`.
void formatDate(const char* suffix, tString& text, DayNumber value);

// The local time as "23:59:58".
tString currentTime();
// The same with the hour moved, and wrapped unless it comes to 24. Copied as by strncpy: a buffer
// of 8 bytes or fewer gets no NUL.
void timeTextShifted(char* buffer, int size, int hourOffset);

// The parsers read by position and do not validate: a field that is missing or has no digits is 0.
DateTime parseTimestamp(const char* text); // "31/12/1999 23:59:58.123"
// These read local standard time. An unknown month name gives false and leaves `time` alone.
bool parseCompactTime(const char* text, std::time_t* time); // "19991231 23:59:58"
bool parseListingTime(const char* text, std::time_t* time); // "Dec 31 1999 23:59"
bool parseMailTime(const char* text, std::time_t* time); // "Fri, 31 Dec 99 23:59:58", 1970 to 2069
