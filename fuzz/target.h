// What the fuzz targets share. A target may reject its input in any way that the library documents.
// It fails by crashing, leaking, hanging, or breaking a promise that it checks with require().

#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <source_location>
#include <string_view>

// Each target defines this, and libFuzzer or replay.cpp calls it. The result is always 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline void require(bool promise, std::source_location place = std::source_location::current())
{
    if (promise)
        return;
    std::cerr << place.file_name() << ':' << place.line() << ": broken promise\n";
    std::abort();
}

// The bytes of one input, taken from the front.
class Input {
public:
    Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    std::string_view rest() const { return rest_; }

    // 0 at the end.
    uint8_t takeByte()
    {
        const std::string_view byte = take(1);
        return byte.empty() ? 0 : byte.front();
    }

    // What stands before the next line "-----", or else all that is left.
    std::string_view takeSection()
    {
        constexpr std::string_view kSeparator = "\n-----\n";
        const std::string_view section = take(rest_.find(kSeparator));
        take(kSeparator.size());
        return section;
    }

private:
    std::string_view take(size_t count)
    {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest_;
};
