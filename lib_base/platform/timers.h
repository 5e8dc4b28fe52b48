// Stopwatches.

#pragma once

#include "lib_base/stringz.h"

#include <chrono>

// Runs from its construction.
class tQVTimer {
public:
    void Restart() { start_ = Clock::now(); }
    double ElapsedSeconds() const
    {
        return std::chrono::duration<double>(Clock::now() - start_).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_ = Clock::now();
};

// Prints a BEGIN line now, and an END line with the seconds that passed when its scope ends.
class tCallTimer : public tQVTimer {
public:
    // `file` must outlive the timer.
    tCallTimer(const char* name, const char* file, unsigned line);
    ~tCallTimer();
    tCallTimer(const tCallTimer&) = delete;
    tCallTimer& operator=(const tCallTimer&) = delete;

    // Prints a RUN line with the seconds so far, and returns what ConsolePrint does.
    int Run(const char* file, unsigned line) const;

private:
    tString name_;
    const char* file_;
    unsigned line_;
};
