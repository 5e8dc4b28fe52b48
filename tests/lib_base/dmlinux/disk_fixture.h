// A disk manager at work in a fresh directory, which is also the working directory.

#pragma once

#include "lib_base/diskman.h"
#include "lib_base/scope.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

class DiskTest : public testing::Test {
protected:
    int open(const char* path, int mode = OpenMode::Default, bool readOnlyUnlessWrite = false)
    {
        return disk.FileOpen(path, mode, 0, 0, false, readOnlyUnlessWrite);
    }

    TempDir dir;
    WorkingDirectory inside{dir.path()};
    tDiskManLocal disk;
};

// Runs `action` under a lowered resource limit: a way to make system calls fail that holds for
// root too.
template <typename Action>
auto withLimit(int resource, rlim_t limit, Action action)
{
    rlimit saved;
    getrlimit(resource, &saved);
    const rlimit lowered{limit, saved.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(resource, &lowered);
    const ScopeExit restore([&] { setrlimit(resource, &saved); });
    return action();
}
