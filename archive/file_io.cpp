/*
 * Wraps positioned reads and writes in loops, because one system call may move fewer bytes than
 * asked, and lets only regular files through when opening.
 */
#include "archive/file_io.h"

#include "lib_base/files/descriptor.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> readAt(int descriptor, int64_t offset, size_t count)
{
    std::string bytes(count, '\0');
    for (size_t done = 0; done < count;) {
        const ssize_t received =
            TEMP_FAILURE_RETRY(::pread(descriptor, &bytes[done], count - done, offset + done));
        // 0 is the end of the file: asking for 10 bytes where 6 are left gives nothing, not a
        // short string.
        if (received <= 0)
            return std::nullopt;
        done += received;
    }
    return bytes;
}

bool writeAt(int descriptor, int64_t offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written =
            TEMP_FAILURE_RETRY(::pwrite(descriptor, bytes.data(), bytes.size(), offset));
        if (written <= 0)
            return false;
        // What is left and its offset advance together, so the next round goes on where this one
        // stopped.
        bytes.remove_prefix(written);
        offset += written;
    }
    return true;
}

int64_t sizeOfFile(int descriptor)
{
    struct stat status;
    return ::fstat(descriptor, &status) == 0 ? status.st_size : -1;
}

int openRegularFile(const char* path, int flags)
{
    const int descriptor = openWithoutWaiting(path, flags);
    // A failed open is passed on as it is; only a descriptor of the wrong kind needs closing.
    if (descriptor < 0 || isRegularFile(descriptor))
        return descriptor;
    ::close(descriptor);
    return -1;
}
