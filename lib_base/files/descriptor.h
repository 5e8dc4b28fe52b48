// Files as the kernel sees them: owners of descriptors and directory streams, and a file's
// identity.

#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The modes of a new file and a new directory, before the umask.
inline constexpr mode_t kNewFileMode = 0666;
inline constexpr mode_t kNewDirectoryMode = 0777;

constexpr bool isSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a symbolic link at the end of a path stands for: the file it leads to, or only itself.
enum class Links { Followed, NotFollowed };

// Whether `path` leads to `file`, as stat or fstat described it. With Links::NotFollowed a link
// at the end of the path is the link itself, and so never the file.
inline bool pathLeadsTo(const char* path, const struct stat& file, Links links)
{
    struct stat found;
    const int looked = links == Links::Followed ? ::stat(path, &found) : ::lstat(path, &found);
    return looked == 0 && isSameFile(found, file);
}

// open(2) that never waits, and whose descriptor no child process inherits. At a FIFO a plain
// open waits until something opens the other end, which may be never. Once open, the file reads
// and writes as usual. A file that it creates has kNewFileMode. -1 when the open fails.
inline int openWithoutWaiting(const char* path, int flags)
{
    const int descriptor =
        TEMP_FAILURE_RETRY(::open(path, flags | O_CLOEXEC | O_NONBLOCK, kNewFileMode));
    if (descriptor >= 0)
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// Whether the descriptor is open on a regular file, and not on a directory, a FIFO, a socket or
// a device.
inline bool isRegularFile(int descriptor)
{
    struct stat status;
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Whether `path` leads to something that is not a regular file. Symbolic links are followed, and a
// dangling one leads to nothing.
inline bool leadsToNonRegularFile(const char* path)
{
    struct stat status;
    return ::stat(path, &status) == 0 && !S_ISREG(status.st_mode);
}

class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    // Takes over the result of a call such as open, and says whether it was a descriptor.
    bool reset(int number)
    {
        close();
        number_ = number;
        return isOpen();
    }

    // False when what was written may be lost. The descriptor is gone either way.
    bool close() { return !isOpen() || ::close(std::exchange(number_, kNone)) == 0; }

    bool isOpen() const { return number_ >= 0; }
    int get() const { return number_; }
    void release() { number_ = kNone; }

private:
    static constexpr int kNone = -1;

    int number_ = kNone;
};

struct CloseDirectory {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

using DirectoryStream = std::unique_ptr<DIR, CloseDirectory>;
