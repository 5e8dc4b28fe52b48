// Making and removing directories, the working directory of the process, and temporary files.

#include "lib_base/dmlinux/local_disk.h"

#include "lib_base/log.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/format.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <vector>

namespace {

constexpr size_t kMaxTempPrefix = 3;

// Wider than "." and "..": any name that begins with two dots, or is a dot and one more character.
bool isSpared(std::string_view name)
{
    return name.starts_with("..") || (name.starts_with('.') && name.size() <= 2);
}

// The names in a directory that are not spared. Returns 0 or errno.
int readRemovableNames(const std::string& path, std::vector<std::string>& names)
{
    const DirectoryStream directory(::opendir(path.c_str()));
    if (!directory)
        return errno;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory.get());
        if (!entry)
            return errno;
        if (!isSpared(entry->d_name))
            names.emplace_back(entry->d_name);
    }
}

// Makes an empty file, and puts its name in place of the six Xs that end `path`.
bool makeUniqueFile(std::string& path)
{
    return Descriptor().reset(::mkstemp(path.data()));
}

std::string tempDirectory()
{
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(variable);
        std::string directory = value ? value : "";
        if (directory.ends_with('/'))
            directory.pop_back();
        if (!directory.empty())
            return directory;
    }
    return "/tmp";
}

} // namespace

int tDiskManLocalAbs::MakeDir(const char* path, bool lowerCase)
{
    tString copy(path);
    return MakeDir(copy, lowerCase);
}

int tDiskManLocalAbs::MakeDir(tString& path, bool lowerCase)
{
    path = trimmed(path);
    path.NormalizePath(lowerCase);
    lastError_ = FileError::None;
    if (refuseInReadOnlyMode())
        return MakeDirResult::Refused;
    if (::mkdir(path.c_str(), kNewDirectoryMode) == 0)
        return MakeDirResult::Made;
    const int err = errno;
    fail(err);
    return err == ENOENT ? MakeDirResult::ParentMissing : MakeDirResult::Refused;
}

int tDiskManLocalAbs::RemoveDir(const char* path)
{
    return refuseInReadOnlyMode() ? -1 : static_cast<int>(checked(::rmdir(path)));
}

bool tDiskManLocalAbs::RemoveTree(const char* path, int, bool lowerCase)
{
    tString given(path);
    given.NormalizePath(lowerCase);
    if (refuseInReadOnlyMode() || !IsDirectory(given.c_str()))
        return false;
    // The walk begins where a search for everything below the path would look, and a search of
    // "./*.*" looks nowhere: so by that name the working directory is never emptied.
    if (splitPathAsIs(given + "/*.*").directory.empty())
        return true;

    // A final slash would make lstat follow a link.
    const std::string_view top = given;
    return removeEntry(std::string(top.substr(0, top.find_last_not_of('/') + 1)));
}

// Names from the disk are not normalised: with its backslashes turned, one could lead out of the
// tree.
bool tDiskManLocalAbs::removeEntry(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
        return fail();
    if (S_ISLNK(status.st_mode))
        return checked(::unlink(path.c_str())) == 0;
    return S_ISDIR(status.st_mode) ? removeDirectory(path) : eraseFile(path.c_str());
}

bool tDiskManLocalAbs::removeDirectory(const std::string& path)
{
    std::vector<std::string> names;
    if (const int err = readRemovableNames(path, names))
        return fail(err);
    for (const std::string& name : names) {
        if (!removeEntry(path + '/' + name))
            return false;
    }
    return RemoveDir(path.c_str()) == 0;
}

bool tDiskManLocalAbs::GetCwd(tString& out)
{
    lastError_ = FileError::None;
    std::string buffer(kMaxPathLength, '\0');
    if (!::getcwd(buffer.data(), buffer.size()))
        return fail();
    out = buffer.c_str();
    return true;
}

bool tDiskManLocalAbs::ChDir(const tString& path)
{
    return checked(::chdir(path.c_str())) == 0;
}

bool tDiskManLocalAbs::ChDirSave(const tString& path, tString& saved)
{
    return GetCwd(saved) && ChDir(path);
}

// Both make a file to find their answer and remove it again, which changes the folder: so in
// read-only mode they make none.
int tDiskManLocalAbs::GetTempDir(tString& out)
{
    if (refuseInReadOnlyMode())
        return 0;
    std::string probe = "ZJ_XXXXXX";
    if (!makeUniqueFile(probe)) {
        const char* reason = std::strerror(errno);
        LogPrint(kLogCategory, LogLevel::Error, "\n[ERROR][SERVER] %s %s [%s]",
                 translated("Fail to get temp name.").c_str(),
                 translated("Error description").c_str(), reason);
        return 0;
    }
    ::unlink(probe.c_str());
    out = tempDirectory();
    return out.Length();
}

bool tDiskManLocalAbs::TempFile(const char* directory, const char* prefix, int, tString& out)
{
    if (refuseInReadOnlyMode())
        return false;
    const bool usesPrefix = prefix && std::strlen(prefix) <= kMaxTempPrefix;
    std::string path = formatText("%s/%sXXXXXX", directory, usesPrefix ? prefix : "");
    if (!makeUniqueFile(path))
        return false;
    if (::unlink(path.c_str()) != 0) {
        const char* reason = std::strerror(errno);
        LogPrint(kLogCategory, LogLevel::Warning, "\n[WARN ][SERVER] %s: [%s]. %s: [%s].",
                 translated("Fail to unlink temp file").c_str(), path.c_str(),
                 translated("Error description").c_str(), reason);
    }
    out = path;
    return true;
}

double tDiskManLocalAbs::GetFreeSpace(const char* path)
{
    struct statvfs status;
    if (checked(::statvfs(path, &status)) != 0)
        return -1;
    return static_cast<double>(uint64_t{status.f_bsize} * status.f_bfree);
}
