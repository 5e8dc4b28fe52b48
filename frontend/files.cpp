#include "frontend/files.h"

#include "frontend/plain_text.h"
#include "lib_base/dmlinux/local_disk.h"
#include "lib_base/files/scoped_file.h"
#include "lib_base/log.h"
#include "lib_base/scope.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {

enum class FileKind { Any, Regular };

std::optional<std::string> readFile(tDiskManAbs& disk, const std::string& path, FileKind kind)
{
    const ScopedFile file(disk, disk.FileOpen(path.c_str(), OpenMode::Default, 0, 0,
                                              /*lowerCase=*/false, /*readOnlyUnlessWrite=*/true));
    if (!file || (kind == FileKind::Regular && !file.isRegularFile()))
        return std::nullopt;

    constexpr int kBlockSize = 16 * 1024;
    char block[kBlockSize];
    std::string bytes;
    int count;
    while ((count = disk.FileRead(file.handle(), block, kBlockSize)) > 0)
        bytes.append(block, count);
    if (count < 0)
        return std::nullopt;
    return bytes;
}

// A duplicate descriptor shares the open file and its lock, which outlives the disk manager's
// close.
bool holdOn(tDiskManAbs& disk, const ScopedFile& file, Descriptor& held)
{
    return held.reset(::fcntl(disk.GetDescriptor(file.handle()), F_DUPFD_CLOEXEC, 0));
}

// Trades the writer's exclusive lock for a shared one. The trade is not atomic: another run may
// take the file in between, and the name is then no longer this file's.
bool shareLock(const Descriptor& held, const tString& name)
{
    struct stat file;
    return ::flock(held.get(), LOCK_SH | LOCK_NB) == 0 && ::fstat(held.get(), &file) == 0 &&
           pathLeadsTo(name.c_str(), file, Links::NotFollowed);
}

WriteResult writeFile(tDiskManAbs& disk, const std::string& path, std::string_view bytes,
                      Descriptor* held)
{
    // Also when the creation throws: it may have made the file by then. The erasure needs the
    // lock, so what holds the file lets it go first.
    WriteResult result = WriteResult::Incomplete;
    const ScopeExit eraseIncomplete([&] {
        if (held && result != WriteResult::Written)
            held->close();
        if (result == WriteResult::Incomplete)
            eraseFile(disk, path);
    });

    ScopedFile file = ScopedFile::createAnew(disk, path.c_str());
    if (!file) {
        result = WriteResult::NotCreated;
        return result;
    }
    const tString name = disk.GetHandleName(file.handle());
    if (!file.write(bytes) || (held && !holdOn(disk, file, *held)) || !file.close())
        return result;
    result = !held || shareLock(*held, name) ? WriteResult::Written : WriteResult::NotCreated;
    return result;
}

} // namespace

std::optional<std::string> readWholeFile(tDiskManAbs& disk, const std::string& path)
{
    return readFile(disk, path, FileKind::Any);
}

std::optional<std::string> readRegularFile(tDiskManAbs& disk, const std::string& path)
{
    return readFile(disk, path, FileKind::Regular);
}

WriteResult writeWholeFile(tDiskManAbs& disk, const std::string& path, std::string_view bytes)
{
    return writeFile(disk, path, bytes, nullptr);
}

WriteResult writeAndHold(tDiskManAbs& disk, const std::string& path, std::string_view bytes,
                         Descriptor& held)
{
    return writeFile(disk, path, bytes, &held);
}

void eraseFile(tDiskManAbs& disk, const std::string& path) noexcept
{
    // The disk manager throws only when memory has run out, and unlink needs none.
    try {
        disk.FileErase(path.c_str(), /*lowerCase=*/false);
    } catch (tAssertException* thrown) {
        delete thrown;
        removeAnyway(path.c_str());
    } catch (...) {
        removeAnyway(path.c_str());
    }
}

void removeAnyway(const char* path) noexcept
{
    if (!readOnlyMode())
        unlink(path);
}

bool isSameFile(const std::string& source, const std::string& target)
{
    tString opened(withSlashes(source));
    matchFileCase(opened);
    std::error_code missing;
    return std::filesystem::equivalent(opened.view(), withSlashes(target), missing);
}

std::string withSlashes(std::string_view path)
{
    return replaced(path, "\\", "/");
}
