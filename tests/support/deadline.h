// For tests of calls that once waited for ever: a call that hangs again ends the test program
// with SIGALRM, so that the run fails in place of stalling.

#pragma once

#include <csignal>
#include <unistd.h>

class Deadline {
public:
    // Far more than any guarded call needs, also under the sanitizers.
    static constexpr unsigned kSeconds = 20;

    Deadline()
    {
        std::signal(SIGALRM, SIG_DFL);
        alarm(kSeconds);
    }
    ~Deadline() { alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};
