#include "lib_base/platform/process.h"

#include "lib_base/log.h"
#include "lib_base/text/format.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

int getBinPath(tString& path)
{
    constexpr size_t kLongestPath = 32767;
    std::string target(kLongestPath, '\0');
    const ssize_t length =
        readlink(formatText("/proc/%d/exe", getpid()).c_str(), target.data(), target.size());
    if (length < 0) {
        path.Clear();
        LogPrint(kLogCategory, LogLevel::Warning, "\n[WARN ][SERVER] [getBinPath] %s: %d",
                 translated("Fail to get Ombrix Path").c_str(), static_cast<int>(length));
        return 1;
    }
    path += target.substr(0, target.rfind('/', length));
    return 0;
}

tString ModuleDirectory()
{
    Dl_info module{};
    if (!dladdr(reinterpret_cast<void*>(&ModuleDirectory), &module) || !module.dli_fname)
        return "./";

    char resolved[PATH_MAX];
    const std::string_view file =
        realpath(module.dli_fname, resolved) ? resolved : module.dli_fname;
    const size_t slash = file.rfind('/');
    if (file.size() >= PATH_MAX || slash == std::string_view::npos)
        return "./";
    return tString(file.substr(0, slash + 1));
}

void raiseSegv()
{
    std::raise(SIGSEGV);
}
