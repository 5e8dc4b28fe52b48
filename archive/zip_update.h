// One round of writing to an archive file, which happens as a whole or not at all.
//
// New members go where the old directory stood. The update keeps a copy of that directory, and
// puts it back if it dies before its commit.

#pragma once

#include "lib_base/files/descriptor.h"

#include <memory>
#include <string>

class ZipUpdate {
public:
    // Opens the file and writes the current header. `size` is what the file measured when its
    // directory was read and `position` is where the new data goes. Null when that fails, or the
    // file is not a regular one or not of that size; 0 stands for a new archive, which is created.
    static std::unique_ptr<ZipUpdate> begin(const char* path, int64_t size, int64_t position);
    ~ZipUpdate();

    int descriptor() const { return file_.get(); }

    // The end of the good data: what lies beyond is overwritten or cut off.
    int64_t position() const { return position_; }
    void setPosition(int64_t position) { position_ = position; }

    // Ends the file with `directory` and waits until all is on the disk.
    [[nodiscard]] bool commit(std::string_view directory);

private:
    ZipUpdate() = default;

    Descriptor file_;
    int64_t position_ = 0;

    bool mustUndo_ = false;
    std::string oldHeader_;
    std::string oldTail_;
    int64_t tailOffset_ = 0;
};
