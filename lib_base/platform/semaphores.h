// Counting semaphores for a host's producer and consumer threads. Both start at 0.

#pragma once

#include <atomic>
#include <semaphore.h>

// In both, Wait is true when it took a unit. A timeout of 0 means none: only an error or the third
// interrupting signal ends such a wait in vain.
class tSemaphore {
public:
    tSemaphore();
    ~tSemaphore();
    tSemaphore(const tSemaphore&) = delete;
    tSemaphore& operator=(const tSemaphore&) = delete;

    void Post() { sem_post(&semaphore_); }
    // Back to 0. Nobody may be waiting.
    void Reset();
    // From a second on, only the whole seconds of the timeout count.
    bool Wait(unsigned milliseconds);

protected:
    sem_t semaphore_;
};

class tMTSemaphore : private tSemaphore {
public:
    ~tMTSemaphore() { Cancel(); }

    using tSemaphore::Post;
    // Makes every wait fail from now on. One without a timeout notices at the next Post.
    void Cancel() { cancelled_ = true; }
    bool Wait(unsigned milliseconds);

private:
    std::atomic<bool> cancelled_ = false;
};
