// An open file of a disk manager that cannot be left open by accident.
//
//     ScopedFile file = ScopedFile::create(disk, path);
//     return file && file.write(text) && file.close();

#pragma once

#include "lib_base/diskman.h"

#include <string_view>
#include <utility>

class ScopedFile {
public:
    // Takes over the result of FileOpen or FileCreate, failed or not. `disk` must outlive it.
    ScopedFile(tDiskManAbs& disk, int handle) : disk_(disk), handle_(handle) {}
    ScopedFile(ScopedFile&& other) noexcept
        : disk_(other.disk_), handle_(std::exchange(other.handle_, kNoHandle))
    {
    }
    ~ScopedFile() { static_cast<void>(close()); }

    // FileOpen in the default mode, FileCreate, and FileOpen with OpenMode::Create and
    // OpenMode::Fresh. The path keeps its case.
    static ScopedFile open(tDiskManAbs& disk, const char* path);
    static ScopedFile create(tDiskManAbs& disk, const char* path);
    static ScopedFile createAnew(tDiskManAbs& disk, const char* path);

    explicit operator bool() const { return handle_ != kNoHandle; }
    int handle() const { return handle_; }

    // Whether the file is open and a regular one. Reading a FIFO or a device may never end.
    bool isRegularFile() const;

    // Writes all of `bytes`, however many calls that takes. False when the file is not open or
    // takes no more.
    [[nodiscard]] bool write(std::string_view bytes);

    // False when what was written may not have reached the disk: a writer must ask, as the
    // destructor tells nobody. True when there is nothing to close.
    [[nodiscard]] bool close();

private:
    tDiskManAbs& disk_;
    int handle_;
};
