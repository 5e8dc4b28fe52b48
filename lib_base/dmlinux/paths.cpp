// The manager's own root and current directory, and how they turn a path into a local one.

#include "lib_base/dmlinux/local_disk.h"

#include "lib_base/platform/paths.h"
#include "lib_base/text/ascii.h"

#include <sys/stat.h>

namespace {

tString normalised(std::string_view path, bool lowerCase)
{
    tString copy(path);
    copy.NormalizePath(lowerCase);
    return copy;
}

std::string_view withoutFinalSlash(std::string_view path)
{
    if (path.ends_with('/'))
        path.remove_suffix(1);
    return path;
}

// Gives `directory` the slash that it needs, if any, to stand in front of `path`.
void addSeparator(tString& directory, std::string_view path)
{
    if (!path.empty() && !path.starts_with('/') && !directory.IsEmpty() &&
        !directory.view().ends_with('/'))
        directory += '/';
}

bool isServerPort(std::string_view path)
{
    return startsWithPort(path, "serverlpt") || startsWithPort(path, "servercom");
}

} // namespace

const char* tDiskManLocalAbs::GetRootDir()
{
    return rootDir_.c_str();
}

const char* tDiskManLocalAbs::GetCurrentDir()
{
    return currentDir_.c_str();
}

bool tDiskManLocalAbs::SetRoot(const char* path, bool lowerCase)
{
    if (strICmp(path, rootDir_.c_str()) != 0) {
        const tString root(withoutFinalSlash(normalised(path, lowerCase)));
        if (!IsDirectory(root.c_str()))
            return false;
        rootDir_ = root;
        ChangeDir("/", lowerCase);
    }
    rootDir_.NormalizePath(lowerCase);
    return true;
}

int tDiskManLocalAbs::ChangeDir(const char* path, bool lowerCase)
{
    tString wanted = normalised(path, lowerCase);
    CleanPath(wanted);

    if (wanted == "..") {
        const std::string parent(currentDir_.view().substr(0, currentDir_.view().rfind('/')));
        currentDir_ = std::ssize(parent) > rootDir_.Length() ? parent.c_str() : "/";
        return 0;
    }

    if (!wanted.IsEmpty() && wanted[0] != '/') {
        tString base = normalised(currentDir_, lowerCase);
        addSeparator(base, wanted);
        wanted.Insert(0, base);
    }
    tString local;
    ToLocalPath(wanted.c_str(), local, 0, lowerCase);
    if (!IsDirectory(local.c_str()))
        return -1;
    currentDir_ = wanted;
    return 0;
}

bool tDiskManLocalAbs::ToLocalPath(const char* path, tString& out, int, bool lowerCase)
{
    tString local = normalised(trimmed(path), lowerCase);
    if (!isServerPort(local) && !IsDeviceName(local.c_str()) && !local.view().starts_with("//")) {
        tString base(GetRootDir());
        if (splitPath(local).directory.empty())
            base += GetCurrentDir();
        base.NormalizePath(lowerCase);
        addSeparator(base, local);
        if (!prefixMatchNoCase(base.c_str(), local.c_str()))
            local.Insert(0, base);
    }
    out = local.view();
    return true;
}

bool tDiskManLocalAbs::AbsolutePath(tString& out, const char* path)
{
    const std::string_view front = *path == '/' ? withoutFinalSlash(GetCurrentDir()) : "";
    out = std::string(front) + path;
    return true;
}

bool tDiskManLocalAbs::CleanPath(tString& path)
{
    constexpr std::string_view kNoise = "/\\/";
    for (size_t at; (at = path.view().find(kNoise)) != std::string_view::npos;)
        path.Remove(static_cast<int>(at), kNoise.size());
    return true;
}

bool tDiskManLocalAbs::IsDirectory(const char* path)
{
    const std::string_view given = path;
    const std::string name(given == "/" ? given : withoutFinalSlash(given));
    struct stat status;
    return checked(::stat(name.c_str(), &status)) == 0 && S_ISDIR(status.st_mode);
}

bool tDiskManLocalAbs::IsDeviceName(const char* path)
{
    return isDeviceName(path);
}
