#pragma once

#include <cstdlib>
#include <ctime>

// Puts the process in a POSIX time zone, such as "CET-1", until the scope ends.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        unsetenv("TZ");
        tzset();
    }
};
