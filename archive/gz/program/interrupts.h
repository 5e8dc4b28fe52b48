// What an interrupt, a termination or a hang-up does to a run: the half-written output is removed,
// and the process ends with status 1.

#pragma once

#include <array>
#include <csignal>

// Handles the three signals for as long as it lives, but for those that the process ignores.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // A shell has its background jobs ignore interrupts.
    bool inForeground() const { return previous_.front().sa_handler != SIG_IGN; }

private:
    static constexpr std::array kSignals = {SIGINT, SIGTERM, SIGHUP};

    std::array<struct sigaction, kSignals.size()> previous_{};
};
