// What the archive code needs of files beyond the plain system calls. Nothing here moves a
// descriptor's position.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Exactly `count` bytes, or nothing.
std::optional<std::string> readAt(int descriptor, int64_t offset, size_t count);

[[nodiscard]] bool writeAt(int descriptor, int64_t offset, std::string_view bytes);

// -1 when it cannot be told.
int64_t sizeOfFile(int descriptor);

bool isRegularFile(int descriptor);
