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

// A descriptor open on the regular file at `path`, opened with `flags` without waiting, or -1. A
// FIFO, a device or a directory is never an archive or a member: it could be read without end,
// or, being a FIFO, not even open until a writer came.
int openRegularFile(const char* path, int flags);
