#include "frontend/files.h"

#include "frontend/plain_text.h"
#include "lib_base/dmlinux/local_disk.h"
#include "lib_base/files/scoped_file.h"
#include "lib_base/log.h"
#include "lib_base/scope.h"

#include <filesystem>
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
    // Also when the creation throws: it may have made the file by then.
    WriteResult result = WriteResult::Incomplete;
    const ScopeExit eraseIncomplete([&] {
        if (result == WriteResult::Incomplete)
            eraseFile(disk, path);
    });

    ScopedFile file = ScopedFile::createAnew(disk, path.c_str());
    if (!file)
        result = WriteResult::NotCreated;
    else if (file.write(bytes) && file.close())
        result = WriteResult::Written;
    return result;
}

void eraseFile(tDiskManAbs& disk, const std::string& path) noexcept
{
    // The disk manager throws only when memory has run out, and unlink needs none.
    try {
        disk.FileErase(path.c_str(), /*lowerCase=*/false);
    } catch (tAssertException* thrown) {
        delete thrown;
        unlink(path.c_str());
    } catch (...) {
        unlink(path.c_str());
    }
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
