/*
 * Walks from the destination to the file's directory one component at a time, keeping a descriptor
 * on the directory reached, so later steps do not resolve the path anew. create() has to succeed
 * before there is a file to write or to commit. While temporaryName_ is set, the destructor has a
 * file to remove.
 */
#include "archive/extracted_file.h"

#include "lib_base/diskman.h"
#include "lib_base/text/format.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>

namespace {

// O_PATH is enough because the descriptor only anchors the *at calls; the directory need not be
// readable.
constexpr int kDirectoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

} // namespace

ExtractedFile::~ExtractedFile()
{
    if (!temporaryName_.empty())
        ::unlinkat(directory_.get(), temporaryName_.c_str(), 0);
}

bool ExtractedFile::create(const std::string& destination, const std::string& path)
{
    // Drops a leading root: "/etc/motd" becomes "etc/motd" below the destination. A path that ends
    // in a slash has no file name and is refused.
    const std::filesystem::path relative = std::filesystem::path(path).relative_path();
    name_ = relative.filename();
    if (name_.empty() || std::count(relative.begin(), relative.end(), "..") > 0)
        return false;

    if (!enterDestination(destination))
        return false;
    for (const std::filesystem::path& directory : relative.parent_path()) {
        if (!enterDirectory(directory.c_str()))
            return false;
    }
    return openTemporary();
}

// The destination is the caller's own choice, so links in it are followed.
bool ExtractedFile::enterDestination(const std::string& destination)
{
    tDiskManLocal disk;
    std::filesystem::path reached;
    for (const std::filesystem::path& directory : std::filesystem::path(destination)) {
        reached /= directory;
        // The result is not looked at, since the directory may well exist; the open below decides.
        disk.MakeDir(reached.c_str(), false);
    }
    return directory_.reset(::open(destination.c_str(), kDirectoryFlags));
}

bool ExtractedFile::enterDirectory(const char* name)
{
    ::mkdirat(directory_.get(), name, kNewDirectoryMode);
    return directory_.reset(::openat(directory_.get(), name, kDirectoryFlags | O_NOFOLLOW));
}

bool ExtractedFile::openTemporary()
{
    for (unsigned attempt = 0;; ++attempt) {
        const std::string name = formatText(".extracting-%d-%u", ::getpid(), attempt);
        if (file_.reset(::openat(directory_.get(), name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode))) {
            // Recorded only once the file is ours, so the destructor cannot remove another's file.
            temporaryName_ = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
}

bool ExtractedFile::commit()
{
    // Closing comes first, so that a write error reported only then prevents the rename.
    if (!file_.close() ||
        ::renameat(directory_.get(), temporaryName_.c_str(), directory_.get(), name_.c_str()) != 0)
        return false;
    temporaryName_.clear();
    return true;
}
