#include "lib_base/files/scoped_file.h"

#include "lib_base/files/descriptor.h"

ScopedFile ScopedFile::open(tDiskManAbs& disk, const char* path)
{
    return {disk, disk.FileOpen(path, OpenMode::Default, 0, 0, false, false)};
}

ScopedFile ScopedFile::create(tDiskManAbs& disk, const char* path)
{
    return {disk, disk.FileCreate(path, 0, 0, false)};
}

ScopedFile ScopedFile::createAnew(tDiskManAbs& disk, const char* path)
{
    return {disk, disk.FileOpen(path, OpenMode::Create | OpenMode::Fresh, 0, 0, false, false)};
}

bool ScopedFile::isRegularFile() const
{
    return *this && ::isRegularFile(disk_.GetDescriptor(handle_));
}

bool ScopedFile::write(std::string_view bytes)
{
    if (!*this)
        return false;
    while (!bytes.empty()) {
        const int64_t written = disk_.FileWrite64(handle_, bytes.data(), std::ssize(bytes));
        if (written <= 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool ScopedFile::close()
{
    return !*this || disk_.FileClose(std::exchange(handle_, kNoHandle));
}
