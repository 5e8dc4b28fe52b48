// One entry of a directory, as searches and listings deliver it.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/platform/clock.h"
#include "lib_base/stringz.h"

#include <cstdint>
#include <string_view>

// Attribute bits. Entries on this platform get only Directory, Archive (a regular file) and the
// two devices; the rest can arrive in a stream.
struct FileAttribute {
    enum : int32_t {
        ReadOnly = 0x1,
        Hidden = 0x2,
        System = 0x4,
        Volume = 0x8,
        Directory = 0x10,
        Archive = 0x20,
        Encrypted = 0x40,
        Normal = 0x80,
        Temporary = 0x100,
        Sparse = 0x200,
        ReparsePoint = 0x400,
        Compressed = 0x800,
        Offline = 0x1000,
        NotIndexed = 0x2000,
        Link = 0x4000,
        CharacterDevice = 0x8000,
        BlockDevice = 0x10000,
    };
};

struct tDMFileInfo {
    tString name;      // without its directory
    int32_t size = 0;  // the low 32 bits
    FileTime time = 0; // of the last modification
    int32_t attributes = 0;
    bool statFailed = false; // when set, the other fields say nothing about this entry

    void Assign(const tDMFileInfo& other) { *this = other; }
    void SetName(const char* newName) { name = newName; }
    void SetSize(int32_t newSize) { size = newSize; }
    void SetTime(FileTime newTime) { time = newTime; }
    void SetAttributes(int32_t newAttributes) { attributes = newAttributes; }

    bool IsReadOnly() const { return attributes & FileAttribute::ReadOnly; }
    bool IsHidden() const { return attributes & FileAttribute::Hidden; }
    bool IsDirectory() const { return attributes & FileAttribute::Directory; }
    bool IsArchive() const { return attributes & FileAttribute::Archive; }
    bool IsLink() const { return attributes & FileAttribute::Link; }

    // Replaces `out` by one letter for each bit that is set, in the order NHSADCREIOPZTV.
    void AttributeLetters(tString& out) const;
};

class tDMFileInfoList : public tAutoArray<tDMFileInfo> {
public:
    // Ascending byte order. The records stay where they are and exchange their contents.
    void SortByName();
};

// The bits that a listing's letters ask for: those of AttributeLetters in either case, but with
// X in place of Z and without V. Other characters count for nothing.
int32_t attributesFromLetters(std::string_view letters);

// Between attribute bits and the file type of st_mode. A regular file's mode comes back as 0.
int32_t attributesFromMode(int mode);
int modeFromAttributes(int32_t attributes);
