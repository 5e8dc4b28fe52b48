#include "lib_base/platform/critical_section.h"

tCriticalSection archiveLock;
tCriticalSection fcvtLock;
tCriticalSection randomLock;

void tCriticalSection::Lock()
{
    mutex_.lock();
    owner_ = pthread_self();
}

bool tCriticalSection::TryLock()
{
    if (!mutex_.try_lock())
        return false;
    owner_ = pthread_self();
    return true;
}
