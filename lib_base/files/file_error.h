// The disk manager's own error codes. Callers see these, never errno.

#pragma once

#include <cstdint>

// Codes run from -1 to 819; only those that the library itself speaks of have a name.
enum class FileError : int32_t {
    Undefined = -1,
    None = 0,
    BadDescriptor = 4,
    TooManyLinks = 5,
    BadAddress = 6,
    OutOfMemory = 7,
    NoSuchDevice = 8,
    AccessDenied = 13,
    IsDirectory = 52,
    ReadOnlyFileSystem = 86,
    DirectoryNotEmpty = 118,
    NotADirectory = 121,
    AlreadyExists = 159,
    InvalidArgument = 160,
    NotFound = 161,
    NameTooLong = 163,
    Locked = 699,
};

// The code of an errno value. A value that has none is reported on standard output, with the
// caller's place, and gives Undefined.
FileError hostToFE(int err, const char* sourceFile, int line);

// A constant, untranslated text for any code at all.
const char* fileErrorText(FileError code);
