// Files behind handles. Each holds an advisory lock from open to close, and no lock is waited for.
// Every file opens through openWithoutWaiting, so that no child process of the host inherits its
// descriptor, and the lock with it.

#include "lib_base/dmlinux/local_disk.h"

#include "lib_base/log.h"
#include "lib_base/text/ascii.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

// Decided once, by the first call of the process that asks.
bool readOnlyMode()
{
    static const bool readOnly = [] {
        const char* value = std::getenv("ZAPHE_READONLY");
        const bool wanted = value && std::string_view(value) == "1";
        if (wanted)
            ConsolePrint("\n#### ZAPHE Read Only\n");
        return wanted;
    }();
    return readOnly;
}

namespace {

// Pipes and devices have nothing to flush, and say so with EINVAL.
bool flush(int descriptor)
{
    return TEMP_FAILURE_RETRY(::fsync(descriptor)) == 0 || errno == EINVAL;
}

} // namespace

int matchFileCase(tString& path)
{
    if (::access(path.c_str(), F_OK) == 0)
        return 0;

    const PathParts parts = splitPath(path);
    const DirectoryStream directory(::opendir(parts.directory.c_str()));
    if (!directory && errno == ENOMEM)
        throw std::bad_alloc(); // or a file that is there would count as missing
    if (!directory)
        return errno;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (equalsIgnoringCase(entry->d_name, lastComponent(path))) {
            path = parts.drive + parts.directory + entry->d_name;
            break;
        }
    }
    return 0;
}

int tDiskManLocalAbs::FileOpen(const char* path, int mode, int, int, bool lowerCase,
                               bool readOnlyUnlessWrite)
{
    tString copy(path);
    return FileOpen(copy, mode, 0, "", lowerCase, readOnlyUnlessWrite);
}

int tDiskManLocalAbs::FileOpen(tString& path, int mode, int, const char*, bool lowerCase,
                               bool readOnlyUnlessWrite)
{
    path.NormalizePath(lowerCase);
    lastError_ = FileError::None;
    const bool fresh = (mode & OpenMode::Create) && (mode & OpenMode::Fresh);
    if (fresh && refuseInReadOnlyMode())
        return kNoHandle;

    const bool mayWrite = !readOnlyMode();
    const bool creates = mayWrite && (mode & OpenMode::Create);
    const bool writes = mayWrite && (mode & (OpenMode::Write | OpenMode::ReadWrite));
    const int flags = writes || (mayWrite && !readOnlyUnlessWrite) ? O_RDWR : O_RDONLY;
    const int lock = mode & OpenMode::Exclusive ? LOCK_EX : LOCK_SH;

    if (!creates)
        matchFileCase(path);
    Descriptor file;
    const char* name = path.c_str();
    const bool opened = !creates ? openLocked(file, name, flags, lock)
                        : fresh  ? createAnew(file, name)
                                 : createLocked(file, name, flags);
    if (!opened)
        return kNoHandle;

    const int handle = handles_.Add(file.get(), path);
    file.release();
    handles_.At(handle - 1)->needsSync = creates || writes;
    return handle;
}

int tDiskManLocalAbs::FileCreate(const char* path, int, int, bool lowerCase)
{
    return FileOpen(path, OpenMode::Create, 0, 0, lowerCase, false);
}

// A missing file is all that a creation can find in read-only mode, and so whatever else would
// change the disk fails as that creation does.
bool tDiskManLocalAbs::refuseInReadOnlyMode()
{
    if (!readOnlyMode())
        return false;
    fail(ENOENT);
    return true;
}

bool tDiskManLocalAbs::openLocked(Descriptor& file, const char* path, int flags, int lock)
{
    if (!file.reset(openWithoutWaiting(path, flags)) || ::flock(file.get(), lock | LOCK_NB) != 0)
        return fail();
    return true;
}

// O_TRUNC would empty a file that somebody else has locked, so the lock comes first.
bool tDiskManLocalAbs::createLocked(Descriptor& file, const char* path, int flags)
{
    int opened = openWithoutWaiting(path, flags);
    const bool isNew = opened < 0 && errno == ENOENT;
    if (isNew)
        opened = openWithoutWaiting(path, O_EXCL | O_CREAT | O_RDWR);
    if (!file.reset(opened) || ::flock(opened, LOCK_EX | LOCK_NB) != 0)
        return fail();
    if (::ftruncate(opened, 0) != 0) {
        fail();
        if (isNew)
            ::unlink(path);
        return false;
    }
    ::fsync(opened);
    return true;
}

// Another run may hold a file at this name, and read it again by name later: such a file stays.
// O_EXCL then refuses whatever may have come to stand at the name since it was cleared.
bool tDiskManLocalAbs::createAnew(Descriptor& file, const char* path)
{
    return clearName(path) && createExclusively(file, path);
}

// unlink takes a symbolic link itself away, never its target, and fails at a directory. A regular
// file is locked first and stays locked until it is gone, so that no other run can lock it as its
// own in between; and it must still be the file at the name once locked, as another run may have
// put its own there since it was looked at.
bool tDiskManLocalAbs::clearName(const char* path)
{
    struct stat status;
    if (::lstat(path, &status) != 0)
        return errno == ENOENT || fail();
    Descriptor old;
    if (S_ISREG(status.st_mode)) {
        if (!old.reset(openWithoutWaiting(path, O_RDONLY | O_NOFOLLOW)))
            return errno == ENOENT || fail();
        if (::flock(old.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(old.get(), &status) != 0)
            return fail();
        if (!pathLeadsTo(path, status, Links::NotFollowed))
            return fail(EWOULDBLOCK);
    }
    return ::unlink(path) == 0 || errno == ENOENT || fail();
}

// Another run may make its own file at the name as soon as it has been cleared; and between the
// creation and the lock, it may take the new file for an old one and put its own in its place.
// Either way the name is theirs, and is left to them.
bool tDiskManLocalAbs::createExclusively(Descriptor& file, const char* path)
{
    if (!file.reset(openWithoutWaiting(path, O_EXCL | O_CREAT | O_NOFOLLOW | O_RDWR)))
        return fail(errno == EEXIST ? EWOULDBLOCK : errno);
    struct stat created;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(file.get(), &created) != 0)
        return fail();
    return pathLeadsTo(path, created, Links::NotFollowed) || fail(EWOULDBLOCK);
}

bool tDiskManLocalAbs::FileClose(int handle)
{
    lastError_ = FileError::None;
    const int descriptor = handles_.FindDescriptor(handle);
    if (descriptor < 0)
        return true;

    if (handles_.At(handle - 1)->needsSync && !flush(descriptor))
        fail();
    if (::close(descriptor) != 0)
        fail();
    handles_.Remove(handle);
    return lastError_ == FileError::None;
}

int tDiskManLocalAbs::GetDescriptor(int handle)
{
    return handles_.GetDescriptor(handle);
}

tString tDiskManLocalAbs::GetHandleName(int handle)
{
    return handles_.GetName(handle);
}

int tDiskManLocalAbs::FileRead(int handle, void* buffer, int size)
{
    return static_cast<int>(FileRead64(handle, buffer, size));
}

int64_t tDiskManLocalAbs::FileRead64(int handle, void* buffer, int64_t size)
{
    const int descriptor = handles_.GetDescriptor(handle);
    return descriptor < 0 ? -1 : checked(TEMP_FAILURE_RETRY(::read(descriptor, buffer, size)));
}

int tDiskManLocalAbs::FileReadString(int handle, tString& text, int size)
{
    return static_cast<int>(FileReadString64(handle, text, size));
}

int64_t tDiskManLocalAbs::FileReadString64(int handle, tString& text, int64_t size)
{
    if (handles_.GetDescriptor(handle) < 0)
        return -1;
    if (size < 0) {
        fail(EINVAL);
        return -1;
    }

    // Never less room than the text has now, which must survive a read that brings nothing.
    const int room = static_cast<int>(std::clamp<int64_t>(size, text.Length(), INT_MAX - 1));
    lastError_ = FileError::Undefined;
    text.SetSize(room + 1);
    const int64_t count = FileRead64(handle, text.Buffer(), std::min<int64_t>(size, room));
    if (count > 0)
        text.SetLength(static_cast<int>(count));
    else if (count == 0)
        lastError_ = FileError::Undefined;
    return count;
}

int tDiskManLocalAbs::FileReadLine(int handle, char* buffer, int size)
{
    return static_cast<int>(FileReadLine64(handle, buffer, size));
}

// Reads a bufferful, and steps back to the end of the first line in it.
int64_t tDiskManLocalAbs::FileReadLine64(int handle, char* buffer, int64_t size)
{
    if (size < 1)
        failAssertion("FileReadLine : invalid buffer size");
    if (handles_.GetDescriptor(handle) < 0) {
        lastError_ = FileError::Undefined;
        return 0;
    }

    const int64_t start = FileTell64(handle);
    const int64_t count = FileRead64(handle, buffer, size - 1);
    if (count < 0)
        return 0;
    buffer[count] = '\0';

    char* lineFeed = std::strchr(buffer, '\n');
    if (!lineFeed)
        return count;
    *lineFeed = '\0';
    if (lineFeed > buffer && lineFeed[-1] == '\r')
        lineFeed[-1] = '\0';
    const int64_t consumed = lineFeed - buffer + 1;
    FileSeek64(handle, start + consumed, SEEK_SET);
    return consumed;
}

int tDiskManLocalAbs::FileWrite(int handle, const void* data, int length)
{
    return static_cast<int>(FileWrite64(handle, data, length));
}

int64_t tDiskManLocalAbs::FileWrite64(int handle, const void* data, int64_t length)
{
    const int descriptor = handles_.GetDescriptor(handle);
    if (descriptor < 0)
        return -1;
    const int64_t count = checked(TEMP_FAILURE_RETRY(::write(descriptor, data, length)));
    if (count > 0)
        handles_.At(handle - 1)->needsSync = true;
    return count;
}

int tDiskManLocalAbs::FileWriteStr(int handle, const char* text)
{
    return FileWrite(handle, text, static_cast<int>(std::strlen(text)));
}

int tDiskManLocalAbs::FileSeek(int handle, int offset, int whence)
{
    return narrowed(FileSeek64(handle, offset, whence));
}

int64_t tDiskManLocalAbs::FileSeek64(int handle, int64_t offset, int whence)
{
    const int descriptor = handles_.GetDescriptor(handle);
    return descriptor < 0 ? -1 : checked(::lseek(descriptor, offset, whence));
}

int tDiskManLocalAbs::FileTell(int handle)
{
    return narrowed(FileTell64(handle));
}

int64_t tDiskManLocalAbs::FileTell64(int handle)
{
    return FileSeek64(handle, 0, SEEK_CUR);
}

int tDiskManLocalAbs::FileSize(int handle)
{
    const int64_t position = FileTell64(handle);
    if (position < 0)
        return -1;
    const int64_t size = FileSeek64(handle, 0, SEEK_END);
    FileSeek64(handle, position, SEEK_SET);
    return narrowed(size);
}

int64_t tDiskManLocalAbs::FileSize64(int handle)
{
    struct stat status;
    return ::fstat(handles_.GetDescriptor(handle), &status) == 0 ? status.st_size : 0;
}

// Cut to 32 bits, the size of a huge file would pass for that of a small one.
int tDiskManLocalAbs::narrowed(int64_t position)
{
    if (position <= INT_MAX)
        return static_cast<int>(position);
    fail(EOVERFLOW);
    return -1;
}
