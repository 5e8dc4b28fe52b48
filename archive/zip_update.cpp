#include "archive/zip_update.h"

#include "archive/file_io.h"
#include "archive/zip_directory.h"

#include <fcntl.h>

std::unique_ptr<ZipUpdate> ZipUpdate::begin(const char* path, int64_t size, int64_t position)
{
    constexpr ZipHeader kHeader;
    const std::string_view header(reinterpret_cast<const char*>(&kHeader), sizeof kHeader);
    const bool isNew = size == 0;

    std::unique_ptr<ZipUpdate> update(new ZipUpdate);
    const int file = openRegularFile(path, O_RDWR | (isNew ? O_CREAT : 0));
    if (!update->file_.reset(file) || sizeOfFile(file) != size)
        return nullptr;

    // A new archive falls back to a bare header, which is an archive without members.
    const auto oldHeader = isNew ? std::string(header) : readAt(file, 0, header.size());
    const auto oldTail = isNew ? std::string() : readAt(file, position, size - position);
    if (!oldHeader || !oldTail)
        return nullptr;
    update->oldHeader_ = *oldHeader;
    update->oldTail_ = *oldTail;
    update->position_ = update->tailOffset_ = position;
    update->mustUndo_ = true;
    return writeAt(file, 0, header) ? std::move(update) : nullptr;
}

// Cutting comes first: if the disk is full, that makes room.
ZipUpdate::~ZipUpdate()
{
    if (!mustUndo_)
        return;
    bool restored = ::ftruncate(file_.get(), tailOffset_ + oldTail_.size()) == 0;
    restored &= writeAt(file_.get(), tailOffset_, oldTail_);
    restored &= writeAt(file_.get(), 0, oldHeader_);
    if (!restored)
        ConsolePrint("\n%s\n", "An archive could not be restored after a failed update.");
}

bool ZipUpdate::commit(std::string_view directory)
{
    mustUndo_ = !writeAt(file_.get(), position_, directory) ||
                ::ftruncate(file_.get(), position_ + directory.size()) != 0 ||
                ::fsync(file_.get()) != 0;
    return !mustUndo_;
}
