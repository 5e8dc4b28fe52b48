// Whole files in and out, through the disk manager. Paths keep their letter case.

#pragma once

#include "lib_base/diskman.h"
#include "lib_base/files/descriptor.h"

#include <optional>
#include <string>
#include <string_view>

// The file's bytes; nothing when it cannot be opened or read to its end.
std::optional<std::string> readWholeFile(tDiskManAbs& disk, const std::string& path);

// The same for a source, which must be a regular file: a FIFO or a device could keep the tool
// reading for ever.
std::optional<std::string> readRegularFile(tDiskManAbs& disk, const std::string& path);

enum class WriteResult { Written, NotCreated, Incomplete };

// Makes the file anew. Whatever stood at its name is removed first, so a symbolic link there is
// never written through. A file that did not take all the bytes is erased again.
WriteResult writeWholeFile(tDiskManAbs& disk, const std::string& path, std::string_view bytes);

// writeWholeFile for a file that is to be read again by its name: once written, it stays in
// `held` under a shared lock, so that it can be read, by this process too, while no other run
// can remove or replace it. A file that another run has taken meanwhile counts as NotCreated,
// and is theirs.
WriteResult writeAndHold(tDiskManAbs& disk, const std::string& path, std::string_view bytes,
                         Descriptor& held);

// For cleaning up, also while an exception is on its way: failure is ignored.
void eraseFile(tDiskManAbs& disk, const std::string& path) noexcept;

// Removes the name even where the disk manager would refuse, at a file that is locked or
// write-protected; and, like the disk manager, nothing in read-only mode. Failure is ignored, and
// nothing is allocated: the path is taken as it is, without turning its backslashes.
void removeAnyway(const char* path) noexcept;

// Whether `target` exists and is the very file that opening `source` would read.
bool isSameFile(const std::string& source, const std::string& target);

// `path` with slashes for its backslashes, as the disk manager reads it.
std::string withSlashes(std::string_view path);
