#include "tools/packer/numbering.h"

#include "lib_base/text/ascii.h"
#include "tools/packer/text.h"

namespace packer {

Numbering::Numbering(std::string_view header)
{
    for (const std::string_view line : lines(header)) {
        const auto words = split(line, " ,");
        if (words.size() > 2 && words[1] == "=" && isAsciiDigit(words[2].front()))
            numbers_.emplace(words[0], toNumber(words[2]));
    }
}

uint32_t Numbering::resolve(std::string_view word) const
{
    const auto known = numbers_.find(word);
    return known != numbers_.end() ? known->second : toNumber(word);
}

} // namespace packer
