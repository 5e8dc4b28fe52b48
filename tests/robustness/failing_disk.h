// This program is linked so that the library's write, pwrite, ftruncate, fsync, close and rename
// come here. They fail as nastily as a disk does: a failing write first takes half of its bytes,
// and a failing fsync or close loses the last write that was not yet synced.
//
// No fsync waits for the real disk, with or without a fault.

#pragma once

#include "tests/robustness/fault.h"

enum class DiskTrouble {
    Broken, // any of the calls can fail
    Full,   // only a write that makes a file longer
};

// Until it dies, the calls that `fault` strikes fail.
class FailingDisk {
public:
    FailingDisk(Fault& fault, DiskTrouble trouble);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};
