// The open files of one disk manager. A handle is a place in the table, counted from 1; closing
// a file leaves a hole, and the next file takes the first hole.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/stringz.h"

struct tDMHandle {
    int handle;
    int descriptor;
    tString name;
    bool needsSync = false; // there may be changes that the disk has not seen
};

class tHandleList : private tAutoArray<tDMHandle> {
public:
    using tAutoArray::begin;
    using tAutoArray::end;

    // Returns the handle. Closing the descriptor stays the caller's job.
    int Add(int descriptor, const tString& name);
    void Remove(int handle);

    // Null for a hole. An index outside the table is an assertion.
    tDMHandle* At(int index) const { return (*this)[index]; }

    // Both give -1 for a hole. Outside the table the first is a quiet assertion, the second -1.
    int GetDescriptor(int handle) const;
    int FindDescriptor(int handle) const;

    // Null for a hole and beyond the table. A handle below 1 is an assertion.
    const char* GetName(int handle) const;

private:
    bool covers(int handle) const { return handle >= 1 && handle <= Count(); }
    tDMHandle* entry(int handle) const;
    void replace(int index, Owned element);
};
