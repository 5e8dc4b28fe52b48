/*
 * Reads and writes whole files in binary, and ties temporary directories and the working directory
 * to the lives of objects. An unreadable file or a missing directory reads as empty, a failed
 * write throws, and the destructors ignore errors.
 */
#include "tests/support/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // This throws at once if the open has failed. The flush below brings out write errors while
    // they can still throw, as the closing destructor would hide them.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << bytes << std::flush;
}

ino_t inodeOf(const char* path)
{
    struct stat status {};
    return ::lstat(path, &status) == 0 ? status.st_ino : 0;
}

Files filesBelow(const fs::path& root)
{
    Files files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(root, missing)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(root)] = readFile(entry.path());
    }
    return files;
}

void writeFiles(const fs::path& root, const Files& files)
{
    for (const auto& [name, bytes] : files)
        writeFile(root / name, bytes);
}

TempDir::TempDir()
{
    std::string pattern = fs::temp_directory_path() / "kormix-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern is the real path only after this call.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    root_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const
{
    writeFile(root_ / name, bytes);
    return path(name);
}

WorkingDirectory::WorkingDirectory(const fs::path& path)
{
    // previous_ already holds the old directory, since member initializers run before this body.
    fs::current_path(path);
}

WorkingDirectory::~WorkingDirectory()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}
