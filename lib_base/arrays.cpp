/*
 * Works out the next capacity for a full pointer array, and logs a repeated destruction.
 */
#include "lib_base/arrays.h"

#include <limits>

int grownCapacity(int capacity)
{
    constexpr int kTiny = 8;
    constexpr int kSmall = 64;
    constexpr int kLarge = 128 * 1024;

    // The step is never 0, so a caller's growth loop ends: 0 grows to 2, 8 to 10, 64 to 80, 100 to
    // 125.
    const int step = capacity <= kTiny    ? 2
                     : capacity <= kSmall ? 16
                     : capacity <= kLarge ? capacity / 4
                                          : capacity / 10;
    // Subtracting keeps the test itself from overflowing.
    if (step > std::numeric_limits<int>::max() - capacity)
        failAllocation((static_cast<long long>(capacity) + step) * sizeof(void*));
    return capacity + step;
}

void warnOfDoubleDelete()
{
    LogPrint(kLogCategory, LogLevel::Warning, "\n[WARN ][SERVER] %s\n",
             translated("Double delete on tAutoArray - Ignored").c_str());
}
