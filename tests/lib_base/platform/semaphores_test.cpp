/*
 * Checks tSemaphore and tMTSemaphore through timed and untimed waits, cancelling and failure. The
 * library's calls of sem_wait and sem_timedwait pass through wrappers here, which fail with
 * waitError when it is set and otherwise go on to the real functions.
 */
#include "lib_base/platform/semaphores.h"

#include "lib_base/scope.h"
#include "tests/support/output.h"

#include <gmock/gmock.h>

#include <thread>

using namespace testing;

namespace {

int waitError = 0; // when set, what the blocking waits fail with

} // namespace

// The program is linked so that the library's waits come here.
extern "C" {
int __real_sem_wait(sem_t*);
int __real_sem_timedwait(sem_t*, const timespec*);

int __wrap_sem_wait(sem_t* semaphore)
{
    // Fails as the real call does, with -1 and the reason in errno.
    return waitError ? (errno = waitError, -1) : __real_sem_wait(semaphore);
}

int __wrap_sem_timedwait(sem_t* semaphore, const timespec* deadline)
{
    return waitError ? (errno = waitError, -1) : __real_sem_timedwait(semaphore, deadline);
}
}

TEST(Semaphore, EachKindOfWaitTakesOneUnit)
{
    tSemaphore semaphore;
    // Declared after the semaphore, so it is joined before the semaphore is destroyed.
    const std::jthread producer([&] {
        for (int i = 0; i < 4; ++i)
            semaphore.Post();
    });
    // A timeout of 0 waits without limit, which is why it succeeds even if the producer has not
    // posted yet.
    for (const unsigned timeout : {0, 60'000, 999, 0})
        EXPECT_TRUE(semaphore.Wait(timeout));
    EXPECT_FALSE(semaphore.Wait(1));
    semaphore.Post();
    semaphore.Reset();
    // Reset has dropped the unit just posted, so the wait runs out.
    EXPECT_FALSE(semaphore.Wait(1000));
}

TEST(Semaphore, CancellingEndsPresentAndFutureWaits)
{
    tMTSemaphore semaphore;
    for (const unsigned timeout : {0, 1}) {
        semaphore.Post();
        EXPECT_TRUE(semaphore.Wait(timeout));
    }
    std::thread waiter([&] { EXPECT_FALSE(semaphore.Wait(UINT32_MAX)); });
    // The waiter may already be blocked or may not have started. It must end with false either
    // way.
    semaphore.Cancel();
    waiter.join();
    // A unit posted after the cancel does not bring the semaphore back into use.
    semaphore.Post();
    EXPECT_FALSE(semaphore.Wait(0));
}

TEST(Semaphore, AFailedWaitTakesNothing)
{
    const ScopedValue failing(waitError, EINVAL);
    EXPECT_FALSE(tSemaphore().Wait(0));
    EXPECT_FALSE(tSemaphore().Wait(1000));
    EXPECT_FALSE(tMTSemaphore().Wait(0));

    // An interrupted wait is not retried: it is logged and returns false. ScopedValue still puts
    // the 0 back at the end.
    waitError = EINTR;
    EXPECT_THAT(outputOf([] { EXPECT_FALSE(tSemaphore().Wait(0)); }),
                EndsWith("] tSemaphore::Wait() INTERRUPTED (errno = 4)\n"));
    EXPECT_THAT(outputOf([] { EXPECT_FALSE(tMTSemaphore().Wait(0)); }),
                EndsWith("] tMTSemaphore::Wait() INTERRUPTED (errno = 4)\n"));
}
