// A list of texts that several threads may use at once.

#pragma once

#include "lib_base/platform/critical_section.h"

#include <list>
#include <string>

// A text that the list hands out is good until its entry is removed.
class tStringList {
public:
    tStringList() = default;
    tStringList(const tStringList& other) : entries_(other.snapshot()) {}
    tStringList& operator=(const tStringList& other);

    // Appends a copy of `text`; false for null.
    bool Add(const char* text);
    // False for an index outside the list.
    bool Delete(int index);
    // Always true.
    bool Clear();

    int Count() const;
    // Null for an index outside the list.
    const char* Get(int index) const;
    // The first entry that contains `pattern`, or null. `position` receives where it does.
    const char* FindSubstring(const char* pattern, int* position = nullptr) const;
    // The first entry equal to `text`, or -1.
    int IndexOf(const char* text) const;
    bool Exists(const char* text) const { return IndexOf(text) >= 0; }

private:
    std::list<std::string> snapshot() const;

    mutable tCriticalSection section_;
    std::list<std::string> entries_;
};
