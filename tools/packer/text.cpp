#include "tools/packer/text.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace packer {

void fail(std::string_view problem, std::string_view subject)
{
    throw std::runtime_error(std::string(problem).append(": ").append(subject));
}

std::string readFile(const std::string& path)
{
    const std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!(text << file.rdbuf()))
        fail("cannot read", path);
    return text.str();
}

std::string_view after(std::string_view text, std::string_view marker)
{
    const size_t position = text.find(marker);
    if (position == text.npos)
        fail("text not found", marker);
    return text.substr(position + marker.size());
}

std::string_view between(std::string_view text, std::string_view open, std::string_view close)
{
    text = after(text, open);
    text.remove_suffix(after(text, close).size() + close.size());
    return text;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    for (const std::string_view line : split(text, "\n")) {
        if (const size_t start = line.find_first_not_of(" \t"); start != line.npos)
            result.push_back(line.substr(start));
    }
    return result;
}

int32_t toNumber(std::string_view text)
{
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc{} || end != text.end())
        fail("neither a number nor a known name", text);
    return number;
}

} // namespace packer
