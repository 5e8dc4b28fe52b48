#include "tests/frontend/next_lock.h"

#include "lib_base/files/descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

LockMoment pendingMoment;
std::function<void(int)> pendingStep;

int accessOf(int descriptor)
{
    return ::fcntl(descriptor, F_GETFL) & O_ACCMODE;
}

} // namespace

void beforeLock(LockMoment moment, std::function<void(int descriptor)> step)
{
    pendingMoment = std::move(moment);
    pendingStep = std::move(step);
}

bool lockStepPending()
{
    return static_cast<bool>(pendingStep);
}

bool writerShares(int descriptor, int operation)
{
    return (operation & LOCK_SH) && accessOf(descriptor) != O_RDONLY;
}

LockMoment readerOf(std::string path)
{
    return [path = std::move(path)](int descriptor, int operation) {
        struct stat file;
        return (operation & LOCK_SH) && accessOf(descriptor) == O_RDONLY &&
               ::fstat(descriptor, &file) == 0 && pathLeadsTo(path.c_str(), file, Links::Followed);
    };
}

// The step is taken off before it runs, so that the locks that it takes itself pass straight on.
extern "C" int flock(int descriptor, int operation)
{
    if (pendingStep && pendingMoment(descriptor, operation)) {
        pendingMoment = nullptr;
        std::exchange(pendingStep, nullptr)(descriptor);
    }
    return static_cast<int>(syscall(SYS_flock, descriptor, operation));
}
