#include "lib_base/platform/timers.h"

#include "lib_base/log.h"
#include "lib_base/platform/clock.h"

#include <unistd.h>

tCallTimer::tCallTimer(const char* name, const char* file, unsigned line)
    : name_(name), file_(file), line_(line)
{
    ConsolePrint("[Thread %u][%.3f] BEGIN (%s)             (%s:%u)\n",
                 static_cast<unsigned>(gettid()), timeOfDay(), name_.c_str(), file_, line_);
    Restart();
}

tCallTimer::~tCallTimer()
{
    ConsolePrint("[Thread %u][%.3f] END   (%s) in %4.3f (%s:%u)\n", static_cast<unsigned>(gettid()),
                 timeOfDay(), name_.c_str(), ElapsedSeconds(), file_, line_);
}

int tCallTimer::Run(const char* file, unsigned line) const
{
    return ConsolePrint("[Thread %u][%.3f] RUN   (%s)    %4.3f (%s:%u)\n",
                        static_cast<unsigned>(gettid()), timeOfDay(), name_.c_str(),
                        ElapsedSeconds(), file, line);
}
