#include "frontend/abl_converter.h"

#include "frontend/files.h"
#include "frontend/messages.h"
#include "lib_base/text/ascii.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kAblExtensions[] = {".p", ".w", ".py"};

// Empty when the host's executable cannot be told.
std::string converterPath()
{
    std::error_code unknown;
    std::filesystem::path host = std::filesystem::read_symlink("/proc/self/exe", unknown);
    return host.empty() ? "" : host.replace_filename("abl2quelt.so").string();
}

// False when the program could not be started. Its exit status means nothing.
bool runAndWait(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t child;
    if (posix_spawn(&child, arguments.front(), nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// Changes when the file is written or replaced; nothing when there is no file.
std::optional<std::tuple<ino_t, off_t, time_t, long>> versionOf(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return {{status.st_ino, status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

} // namespace

bool isAblExtension(std::string_view extension)
{
    return std::ranges::count(kAblExtensions, lowerCased(extension)) > 0;
}

std::string ablResultOf(const std::string& source)
{
    return source.substr(0, source.rfind('.')) + ".wubo";
}

AblConversion::AblConversion(const std::string& source, std::string_view includeDirs)
    : path_(ablResultOf(source)), resultOnDisk_(withSlashes(path_))
{
    const std::string converter = converterPath();
    if (converter.empty()) {
        failure_ = printed(noConverterPathMessage());
        return;
    }

    const PathParts parts = splitPath(source);
    const std::string lastIncludeDir(includeDirs.substr(includeDirs.rfind(';') + 1));
    const auto before = versionOf(resultOnDisk_);

    if (!runAndWait({converter, "@F" + source, "@Q" + parts.drive + parts.directory,
                     "@DB" + lastIncludeDir, "@D"}))
        failure_ = printed(converterNotRunMessage(converter));
    else if (const auto after = versionOf(resultOnDisk_); !after || after == before)
        failure_ = printed(noConverterOutputMessage(path_));
    else
        madeFile_ = !before;
}

AblConversion::~AblConversion()
{
    if (!madeFile_)
        return;
    tDiskManLocal disk;
    eraseFile(disk, path_);
}
