// Tokens and productions get their numbers in C++ enumerations. The packer reads the same
// headers as the compiler, so a grammar and the code that acts on it cannot drift apart.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace packer {

class Numbering {
public:
    // Learns the lines of the form `Name = 12,` in the text of a header.
    explicit Numbering(std::string_view header = {});

    bool empty() const { return numbers_.empty(); }

    // The number that a known name or a run of digits stands for. Throws for anything else.
    uint32_t resolve(std::string_view word) const;

private:
    std::map<std::string, uint32_t, std::less<>> numbers_;
};

} // namespace packer
