#include "lib_base/text/string_list.h"

#include <algorithm>

// The two lists are never locked together, so assignments in opposite directions cannot deadlock.
tStringList& tStringList::operator=(const tStringList& other)
{
    if (this == &other)
        return *this;
    std::list<std::string> entries = other.snapshot();
    const SectionLock lock(section_);
    entries_ = std::move(entries);
    return *this;
}

bool tStringList::Add(const char* text)
{
    if (!text)
        return false;
    const SectionLock lock(section_);
    entries_.emplace_back(text);
    return true;
}

bool tStringList::Delete(int index)
{
    const SectionLock lock(section_);
    if (index < 0 || index >= Count())
        return false;
    entries_.erase(std::next(entries_.begin(), index));
    return true;
}

bool tStringList::Clear()
{
    const SectionLock lock(section_);
    entries_.clear();
    return true;
}

int tStringList::Count() const
{
    const SectionLock lock(section_);
    return static_cast<int>(entries_.size());
}

const char* tStringList::Get(int index) const
{
    const SectionLock lock(section_);
    if (index < 0 || index >= Count())
        return nullptr;
    return std::next(entries_.begin(), index)->c_str();
}

const char* tStringList::FindSubstring(const char* pattern, int* position) const
{
    if (!pattern)
        return nullptr;
    const SectionLock lock(section_);
    for (const std::string& entry : entries_) {
        const size_t offset = entry.find(pattern);
        if (offset == std::string::npos)
            continue;
        if (position)
            *position = static_cast<int>(offset);
        return entry.c_str();
    }
    return nullptr;
}

int tStringList::IndexOf(const char* text) const
{
    if (!text)
        return -1;
    const SectionLock lock(section_);
    const auto found = std::ranges::find(entries_, text);
    return found == entries_.end() ? -1 : static_cast<int>(std::distance(entries_.begin(), found));
}

std::list<std::string> tStringList::snapshot() const
{
    const SectionLock lock(section_);
    return entries_;
}
