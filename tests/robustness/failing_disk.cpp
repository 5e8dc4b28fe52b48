/*
 * Stands between the library and the system's file calls. The linker's wrap option sends a call
 * such as write to __wrap_write, while __real_write still reaches the system. As long as a
 * FailingDisk lives, the shared `disk` holds the fault, the kind of trouble and what was written
 * last, and the wrappers consult it before they act.
 */
#include "tests/robustness/failing_disk.h"

#include <cerrno>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
ssize_t __real_write(int, const void*, size_t);
ssize_t __real_pwrite(int, const void*, size_t, off_t);
int __real_ftruncate(int, off_t);
int __real_close(int);
int __real_rename(const char*, const char*);
}

namespace {

struct Extent {
    off_t offset;
    size_t size;
};

struct Disk {
    // A reference, so the fault must outlive the FailingDisk.
    Fault& fault;
    DiskTrouble trouble;
    // Holds one extent for a descriptor: a newer write replaces the older.
    std::map<int, Extent> lastUnsynced{}; // by descriptor
    bool wroteHalf = false;
};

std::optional<Disk> disk;

int failure()
{
    errno = disk->trouble == DiskTrouble::Full ? ENOSPC : EIO;
    return -1;
}

bool breaks()
{
    // The fault is asked last, so it sees only calls that can fail under this kind of trouble.
    return disk && disk->trouble == DiskTrouble::Broken && disk->fault.strikes();
}

bool runsOutOfRoom(int descriptor, Extent extent)
{
    struct stat status;
    // In a file of 100 bytes, 10 bytes at offset 95 end at 105 and need room; at offset 90 they
    // end at 100 and do not.
    return disk->trouble == DiskTrouble::Full && fstat(descriptor, &status) == 0 &&
           extent.offset + static_cast<off_t>(extent.size) > status.st_size &&
           disk->fault.strikes();
}

// A short write reports no error: that comes with the next one.
template <typename Write>
ssize_t writeOrFail(int descriptor, Extent extent, Write write)
{
    // The error owed for a half write comes without asking the fault again.
    if (std::exchange(disk->wroteHalf, false))
        return failure();
    if (breaks() || runsOutOfRoom(descriptor, extent)) {
        // Nine bytes become four. A single byte becomes none, so the call fails at once.
        extent.size /= 2;
        if (extent.size == 0)
            return failure();
        disk->wroteHalf = true;
    }
    disk->lastUnsynced[descriptor] = extent;
    return write(extent.size);
}

bool writeBack(int descriptor)
{
    if (!disk)
        return true;
    // The record is taken out whether or not the sync fails, so a later sync does not lose the
    // same bytes again.
    const auto unsynced = disk->lastUnsynced.extract(descriptor);
    if (!breaks())
        return true;
    if (unsynced) {
        // The lost bytes turn to zeros and the file keeps its length, so a check of the size alone
        // would not notice.
        const std::string zeros(unsynced.mapped().size, '\0');
        __real_pwrite(descriptor, zeros.data(), zeros.size(), unsynced.mapped().offset);
    }
    return false;
}

} // namespace

FailingDisk::FailingDisk(Fault& fault, DiskTrouble trouble)
{
    disk.emplace(Disk{fault, trouble});
}

FailingDisk::~FailingDisk()
{
    disk.reset();
}

extern "C" {

ssize_t __wrap_write(int descriptor, const void* bytes, size_t size)
{
    const auto write = [&](size_t count) { return __real_write(descriptor, bytes, count); };
    // write works at the file's current position, which has to be asked for to know the extent.
    return disk ? writeOrFail(descriptor, {lseek(descriptor, 0, SEEK_CUR), size}, write)
                : write(size);
}

ssize_t __wrap_pwrite(int descriptor, const void* bytes, size_t size, off_t offset)
{
    const auto write = [&](size_t count) {
        return __real_pwrite(descriptor, bytes, count, offset);
    };
    return disk ? writeOrFail(descriptor, {offset, size}, write) : write(size);
}

int __wrap_ftruncate(int descriptor, off_t size)
{
    return breaks() ? failure() : __real_ftruncate(descriptor, size);
}

int __wrap_fsync(int descriptor)
{
    return writeBack(descriptor) ? 0 : failure();
}

// The descriptor is gone even when close fails.
int __wrap_close(int descriptor)
{
    // Must come before the real close, since losing the last write still needs the open
    // descriptor.
    const bool written = writeBack(descriptor);
    const int result = __real_close(descriptor);
    return written ? result : failure();
}

int __wrap_rename(const char* from, const char* to)
{
    return breaks() ? failure() : __real_rename(from, to);
}

} // extern "C"
