#include "lib_base/platform/semaphores.h"

#include "lib_base/log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 10ms;
constexpr int kMaxInterruptions = 3;

enum class Outcome { Taken, Failed, Interrupted };

template <typename Predicate>
Outcome waitWithoutTimeout(sem_t& semaphore, Predicate cancelled)
{
    for (int attempt = 0; attempt < kMaxInterruptions; ++attempt) {
        const bool taken = !cancelled() && sem_wait(&semaphore) == 0;
        if (cancelled() || (!taken && errno != EINTR))
            return Outcome::Failed;
        if (taken)
            return Outcome::Taken;
    }
    return Outcome::Interrupted;
}

// Tries at every interval that starts before the `limit`.
template <typename Predicate>
bool poll(sem_t& semaphore, std::chrono::milliseconds limit, Predicate cancelled)
{
    for (auto slept = 0ms; slept < limit && !cancelled(); slept += kPollInterval) {
        if (sem_trywait(&semaphore) == 0)
            return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

bool waitSeconds(sem_t& semaphore, std::time_t seconds)
{
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += seconds;
    return TEMP_FAILURE_RETRY(sem_timedwait(&semaphore, &deadline)) == 0;
}

bool never()
{
    return false;
}

} // namespace

tSemaphore::tSemaphore()
{
    if (const int result = sem_init(&semaphore_, 0, 0); result != 0)
        std::fprintf(stderr, "SEM: %10p init sem: %10p ret: %d err: %d\n", static_cast<void*>(this),
                     static_cast<void*>(&semaphore_), result, errno);
}

tSemaphore::~tSemaphore()
{
    while (sem_destroy(&semaphore_) != 0 && errno == EBUSY) {
        Post();
        std::this_thread::sleep_for(kPollInterval);
    }
}

void tSemaphore::Reset()
{
    sem_init(&semaphore_, 0, 0);
}

bool tSemaphore::Wait(unsigned milliseconds)
{
    const auto timeout = milliseconds * 1ms;
    if (timeout >= 1s)
        return waitSeconds(semaphore_, timeout / 1s);
    if (timeout > 0ms)
        return poll(semaphore_, timeout + 1ms, never); // a try is due at the timeout itself too

    const Outcome outcome = waitWithoutTimeout(semaphore_, never);
    if (outcome == Outcome::Interrupted)
        LogPrint(kLogCategory, LogLevel::Warning, "\n[WARN ][SERVER] [%s %u] %s%d%s\n",
                 translated("Thread").c_str(), static_cast<unsigned>(gettid()),
                 translated("tSemaphore::Wait() INTERRUPTED (errno = ").c_str(), EINTR, ")");
    return outcome == Outcome::Taken;
}

bool tMTSemaphore::Wait(unsigned milliseconds)
{
    const auto cancelled = [this] { return cancelled_.load(); };
    if (milliseconds > 0)
        return poll(semaphore_, milliseconds * 1ms, cancelled);

    const Outcome outcome = waitWithoutTimeout(semaphore_, cancelled);
    if (outcome == Outcome::Interrupted)
        LogPrint(kLogCategory, LogLevel::Warning, "\n[WARN ][SERVER] %s%u%s%d%s\n",
                 translated("[Thread ").c_str(), static_cast<unsigned>(gettid()),
                 translated("] tMTSemaphore::Wait() INTERRUPTED (errno = ").c_str(), EINTR, ")");
    return outcome == Outcome::Taken;
}
