// The layout of an archive file. Numbers are unsigned, 32 bits wide and little-endian.
//
//     signature, 0
//     the members, each a gzip stream
//     the directory:
//         the password's length; unless that is 0, the password scrambled, and a NUL
//         the number of members, and for each: name, path, start, end, original size
//     the directory's length
//
// A name or path is its size, counting a final NUL, and then its bytes. The first form of the
// format has no paths.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/files/descriptor.h"
#include "lib_base/stringz.h"

#include <optional>
#include <string>
#include <sys/stat.h>

struct ZipHeader {
    static constexpr uint32_t kFirstForm = 0x40414243;
    static constexpr uint32_t kCurrentForm = 0x40414244;

    uint32_t signature = kCurrentForm;
    uint32_t reserved = 0;
};

inline constexpr int kMaxZipNameLength = 1023;

// One member of an archive.
struct sZipFile {
    tString name; // the base name
    tString path; // where it is extracted to; when empty, the name serves
    uint32_t originalSize = 0;
    uint32_t modificationTime = 0; // not kept in the directory
    uint32_t startOffset = 0;      // both 0 until it is stored
    uint32_t endOffset = 0;

    // The file that it comes from.
    Descriptor source; // open until it is stored
    bool removeSource = false;
    tString sourcePath; // absolute
    struct stat sourceStatus {};
};

struct ZipDirectory {
    std::string password;
    tAutoArray<sZipFile> members;
};

// The directory in the current form, with its length behind it.
std::string encodeZipDirectory(std::string_view password, const tArray<sZipFile>& members);

// `bytes` are the directory without its length, and stand at `offset` in an archive with that
// `signature`. Nothing when they are too few or too many, or place a member outside the data.
std::optional<ZipDirectory> decodeZipDirectory(std::string_view bytes, uint32_t signature,
                                               int64_t offset);
