// Picking the generators' output apart. Whatever is not as expected throws std::runtime_error,
// which stops the build.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

[[noreturn]] void fail(std::string_view problem, std::string_view subject);

std::string readFile(const std::string& path);

// What follows the first `marker`.
std::string_view after(std::string_view text, std::string_view marker);

// What stands between the first `open` and the next `close`.
std::string_view between(std::string_view text, std::string_view open, std::string_view close);

// The pieces that `separators` cut the text into, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

// The lines that hold something, without their indentation.
std::vector<std::string_view> lines(std::string_view text);

int32_t toNumber(std::string_view text);

} // namespace packer
