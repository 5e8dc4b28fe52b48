// Files by name: existence, erasing, renaming, copying, permissions and times.

#include "lib_base/dmlinux/local_disk.h"

#include "lib_base/files/scoped_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

constexpr size_t kCopyBlockSize = 1024;

struct CloseStream {
    void operator()(FILE* stream) const { std::fclose(stream); }
};

using Stream = std::unique_ptr<FILE, CloseStream>;

} // namespace

bool tDiskManLocalAbs::FileExists(const char* path, int, bool lowerCase)
{
    tString copy(path);
    return FileExists(copy, 0, lowerCase);
}

bool tDiskManLocalAbs::FileExists(tString& path, int, bool lowerCase)
{
    if (!path.KeepsCase())
        path.NormalizePath(lowerCase);
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 || fail();
}

int tDiskManLocalAbs::FileErase(const char* path, bool lowerCase)
{
    tString copy(path);
    return FileErase(copy, lowerCase);
}

int tDiskManLocalAbs::FileErase(tString& path, bool lowerCase)
{
    path.NormalizePath(lowerCase);
    return !refuseInReadOnlyMode() && eraseFile(path.c_str()) ? 0 : -1;
}

bool tDiskManLocalAbs::eraseFile(const char* path)
{
    Descriptor file;
    return openLocked(file, path, O_RDWR, LOCK_EX) && checked(::unlink(path)) == 0;
}

int tDiskManLocalAbs::FileRename(const char* from, const char* to, bool lowerCaseFrom,
                                 bool lowerCaseTo)
{
    tString fromCopy(from);
    tString toCopy(to);
    return FileRename(fromCopy, toCopy, lowerCaseFrom, lowerCaseTo);
}

int tDiskManLocalAbs::FileRename(tString& from, tString& to, bool lowerCaseFrom, bool lowerCaseTo)
{
    from.NormalizePath(lowerCaseFrom);
    to.NormalizePath(lowerCaseTo);
    if (refuseInReadOnlyMode())
        return -1;
    return static_cast<int>(checked(::rename(from.c_str(), to.c_str())));
}

bool tDiskManLocalAbs::FileCopy(const char* from, const char* to)
{
    lastError_ = FileError::None;
    if (refuseInReadOnlyMode())
        return false;
    const Stream source(std::fopen(from, "re"));
    struct stat status;
    if (!source || ::fstat(::fileno(source.get()), &status) != 0)
        return fail();
    if (pathLeadsTo(to, status, Links::Followed))
        return fail(EINVAL);

    Stream target(std::fopen(to, "we"));
    if (!target)
        return fail();
    copyContents(source.get(), target.get());
    if (std::fclose(target.release()) != 0)
        fail();

    const utimbuf times{status.st_atime, status.st_mtime};
    if (::utime(to, &times) != 0 || ::chmod(to, status.st_mode) != 0)
        return fail();
    return lastError_ == FileError::None;
}

void tDiskManLocalAbs::copyContents(FILE* source, FILE* target)
{
    char block[kCopyBlockSize];
    while (!std::feof(source)) {
        const size_t count = std::fread(block, 1, sizeof(block), source);
        if (std::ferror(source) || std::fwrite(block, 1, count, target) != count) {
            fail();
            return;
        }
    }
}

bool tDiskManLocalAbs::ChangeMode(const char* path, int mode)
{
    return !refuseInReadOnlyMode() && (::chmod(path, mode) == 0 || fail());
}

bool tDiskManLocalAbs::SetFileTime(const char* path, const FileTime* time)
{
    lastError_ = FileError::None;
    if (!path || refuseInReadOnlyMode())
        return false;
    const utimbuf times{*time, *time};
    if (::utime(path, &times) == 0)
        return true;
    lastError_ = MapHostError(errno, "lib_base/diskman", __LINE__);
    return false;
}

bool tDiskManLocalAbs::GetFileTime(int handle, FileTime* time, const char* path, bool lowerCase)
{
    lastError_ = FileError::None;
    if (path) {
        ScopedFile file(*this, FileOpen(path, OpenMode::Default, 0, 0, lowerCase, false));
        if (!file)
            return false;
        if (GetFileTime(file.handle(), time, nullptr, lowerCase))
            return file.close();

        // Closing resets the last error.
        const FileError reason = lastError_;
        static_cast<void>(file.close());
        lastError_ = reason;
        return false;
    }

    const int descriptor = handles_.GetDescriptor(handle);
    struct stat status;
    if (descriptor < 0 || checked(::fstat(descriptor, &status)) != 0)
        return false;
    *time = status.st_mtime;
    return true;
}
