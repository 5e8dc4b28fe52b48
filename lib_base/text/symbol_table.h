// Interned texts: equal texts get one pointer, which is good for as long as the table lives.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/platform/critical_section.h"
#include "lib_base/text/char_arena.h"

#include <atomic>

// The table does not lock itself. It only notices two users at once, and fails the second.
struct tSymTab {
    tCriticalSection lock;
    bool lockFlag = false; // asks users to hold `lock` around getSymTabRef
    unsigned owner = 0;    // the thread that a collision report names
    std::atomic<bool> busy = false;

    tArray<const char> symbols; // in strcmp's order
    tCharArena pages;
    int total = 0; // characters interned
    std::atomic<int> lookups = 0;
};

// The interned copy of `text` up to its NUL, in capitals with `upperCase`. A null text gives null.
// `length` is only tested for 0, which gives an empty text.
const char* getSymTabRef(tSymTab& table, const char* text, int length, bool upperCase);
