// The life of a local disk manager, and how it keeps its last error.

#include "lib_base/dmlinux/local_disk.h"

#include "lib_base/log.h"

namespace {

constexpr const char* kSourceFile = "lib_base/dmlinux";
constexpr double kLocalAnswer = -100.0;

} // namespace

tDiskManLocalAbs::tDiskManLocalAbs(const char* startDir, const char* root)
{
    SetRoot(root ? root : "", true);
    if (startDir && *startDir)
        ChangeDir(startDir, true);
}

tDiskManLocalAbs::~tDiskManLocalAbs()
{
    for (const tDMHandle* file : handles_) {
        if (file)
            FileClose(file->handle);
    }
}

uint8_t tDiskManLocalAbs::SetOption(uint8_t value)
{
    return std::exchange(option_, value);
}

FileError tDiskManLocalAbs::GetLastError()
{
    return lastError_;
}

const char* tDiskManLocalAbs::GetErrorText(FileError code)
{
    return fileErrorText(code);
}

FileError tDiskManLocalAbs::MapHostError(int err, const char* sourceFile, int line)
{
    return hostToFE(err, sourceFile, line);
}

bool tDiskManLocalAbs::fail(int err, Place place)
{
    lastError_ = MapHostError(err, kSourceFile, static_cast<int>(place.line()));
    return false;
}

int64_t tDiskManLocalAbs::checked(int64_t result, Place place)
{
    if (result < 0)
        fail(errno, place);
    else
        lastError_ = FileError::None;
    return result;
}

double tDiskManLocalAbs::NumericQuery(int)
{
    return kLocalAnswer;
}

void tDiskManLocalAbs::ZipServerFiles()
{
    throwAssert("", 0, "ZipServerFiles not supported on tDiskManLocalAbs", /*quiet=*/true);
}

void tDiskManLocalAbs::UnzipServerFile()
{
    throwAssert("", 0, "UnzipServerFile not supported on tDiskManLocalAbs", /*quiet=*/true);
}
