#include "lib_base/files/file_info.h"

#include "lib_base/text/ascii.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

struct AttributeLetter {
    int32_t bit;
    char shown;
    char asked; // NUL when a listing cannot ask for the bit
};

constexpr AttributeLetter kLetters[] = {
    {FileAttribute::Normal, 'N', 'N'},       {FileAttribute::Hidden, 'H', 'H'},
    {FileAttribute::System, 'S', 'S'},       {FileAttribute::Archive, 'A', 'A'},
    {FileAttribute::Directory, 'D', 'D'},    {FileAttribute::Compressed, 'C', 'C'},
    {FileAttribute::ReadOnly, 'R', 'R'},     {FileAttribute::Encrypted, 'E', 'E'},
    {FileAttribute::NotIndexed, 'I', 'I'},   {FileAttribute::Offline, 'O', 'O'},
    {FileAttribute::ReparsePoint, 'P', 'P'}, {FileAttribute::Sparse, 'Z', 'X'},
    {FileAttribute::Temporary, 'T', 'T'},    {FileAttribute::Volume, 'V', '\0'},
};

} // namespace

void tDMFileInfo::AttributeLetters(tString& out) const
{
    out.Clear();
    for (const AttributeLetter& letter : kLetters) {
        if (attributes & letter.bit)
            out += letter.shown;
    }
}

void tDMFileInfoList::SortByName()
{
    std::vector<tDMFileInfo> sorted;
    sorted.reserve(Count());
    for (const tDMFileInfo* record : *this)
        sorted.push_back(*record);
    std::ranges::stable_sort(sorted, {}, [](const tDMFileInfo& info) { return info.name.view(); });

    for (int i = 0; i < Count(); ++i) {
        sorted[i].statFailed = (*this)[i]->statFailed;
        (*this)[i]->Assign(sorted[i]);
    }
}

int32_t attributesFromLetters(std::string_view letters)
{
    const std::string asked = upperCased(letters);
    int32_t attributes = 0;
    for (const AttributeLetter& letter : kLetters) {
        if (letter.asked && asked.find(letter.asked) != std::string::npos)
            attributes |= letter.bit;
    }
    return attributes;
}

int32_t attributesFromMode(int mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR: return FileAttribute::Directory;
    case S_IFREG: return FileAttribute::Archive;
    case S_IFCHR: return FileAttribute::CharacterDevice;
    case S_IFBLK: return FileAttribute::BlockDevice;
    default: return 0;
    }
}

int modeFromAttributes(int32_t attributes)
{
    const auto typeIf = [=](int32_t bit, int type) { return attributes & bit ? type : 0; };
    return typeIf(FileAttribute::Link, S_IFLNK) | typeIf(FileAttribute::Directory, S_IFDIR) |
           typeIf(FileAttribute::BlockDevice, S_IFBLK) |
           typeIf(FileAttribute::CharacterDevice, S_IFCHR);
}
