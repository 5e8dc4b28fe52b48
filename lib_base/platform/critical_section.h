// A recursive mutex that remembers who took it, and the three that the whole process shares.

#pragma once

#include <atomic>
#include <mutex>
#include <pthread.h>

class tCriticalSection {
public:
    // Every Lock, and every TryLock that succeeds, needs its Unlock. SectionLock pairs them.
    void Lock();
    bool TryLock();
    void Unlock() { mutex_.unlock(); }

    // The thread that last took the lock, whether or not it still holds it; 0 before that.
    pthread_t Owner() const { return owner_; }

private:
    std::atomic<pthread_t> owner_ = 0;
    std::recursive_mutex mutex_;
};

// Holds a section until the scope ends.
class [[nodiscard]] SectionLock {
public:
    explicit SectionLock(tCriticalSection& section) : section_(section) { section_.Lock(); }
    ~SectionLock() { section_.Unlock(); }
    SectionLock(const SectionLock&) = delete;
    SectionLock& operator=(const SectionLock&) = delete;

private:
    tCriticalSection& section_;
};

extern tCriticalSection archiveLock; // the archive reader and writer
extern tCriticalSection fcvtLock;    // the static buffer of fcvt
extern tCriticalSection randomLock;  // the random-number generator
