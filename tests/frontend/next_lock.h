// What another run does at a moment of this one. The frontend's test program has a flock of its
// own, which does the step once, just before the first lock that the moment picks out: so a test
// puts the other run's step into the gap between two calls every time, not by chance.

#pragma once

#include <functional>
#include <string>

// Picks a lock by its descriptor and its operation.
using LockMoment = std::function<bool(int descriptor, int operation)>;

// The step replaces any that has not yet come to its moment. It is given the lock's descriptor.
void beforeLock(LockMoment moment, std::function<void(int descriptor)> step);

// Whether the step is still waiting, so that a test can tell that its moment came.
bool lockStepPending();

// A writer that trades its exclusive lock for a shared one.
bool writerShares(int descriptor, int operation);

// A reader that locks the file that `path` leads to at that moment.
LockMoment readerOf(std::string path);
