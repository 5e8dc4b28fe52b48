// Walking a directory entry by entry, and the three listings, which differ in what they keep.

#include "lib_base/dmlinux/local_disk.h"

#include "lib_base/log.h"
#include "lib_base/scope.h"

#include <fnmatch.h>
#include <optional>
#include <sys/stat.h>

struct tDMFindHandle {
    DirectoryStream dir;
    tString mask;
    tString directory;
};

namespace {

bool maskTakes(const tString& mask, const char* name)
{
    return mask.view().ends_with("*.*") || ::fnmatch(mask.c_str(), name, FNM_PERIOD) == 0;
}

struct Query {
    const char* pattern;
    bool normalise = true;
    bool lowerCase;
};

// Appends the entries that `keeps(search, entry)` wants and counts them. Nothing, not even 0,
// when the search finds nothing to offer.
template <typename Filter>
std::optional<int> collect(tDiskManAbs& disk, Query query, tDMFileInfoList& list, Filter keeps)
{
    tDMFileInfo entry;
    bool reported = false;
    tDMFindHandle* search =
        disk.FindFirst(query.pattern, &entry, query.normalise, query.lowerCase, &reported);
    if (!search)
        return std::nullopt;
    const ScopeExit closer([&] { disk.FindClose(search); });

    const int before = list.Count();
    do {
        if (!entry.statFailed && keeps(*search, entry))
            list.Emplace(entry);
    } while (disk.FindNext(search, &entry));
    return list.Count() - before;
}

auto lacking(int32_t attributes)
{
    return [=](const tDMFindHandle&, const tDMFileInfo& entry) {
        return !(entry.attributes & attributes);
    };
}

} // namespace

tDMFindHandle* tDiskManLocalAbs::FindFirst(const char* pattern, tDMFileInfo* info, bool normalise,
                                           bool lowerCase, bool*)
{
    tString text(pattern);
    if (normalise)
        text.NormalizePath(lowerCase);
    const PathParts parts = splitPathAsIs(text);

    auto search = std::make_unique<tDMFindHandle>();
    search->mask = lastComponent(text);
    search->directory = parts.drive + parts.directory;
    search->dir.reset(::opendir(parts.directory.c_str()));
    if (search->dir && FindNext(search.get(), info) && !info->statFailed)
        return search.release();
    FindClose(search.release());
    return nullptr;
}

bool tDiskManLocalAbs::FindNext(tDMFindHandle* search, tDMFileInfo* info)
{
    if (!search || !search->dir)
        failAssertion();

    while (const dirent* entry = ::readdir(search->dir.get())) {
        const tString path = search->directory + entry->d_name;
        struct stat status;
        info->statFailed = ::stat(path.c_str(), &status) != 0;
        if (info->statFailed) {
            fail();
            LogPrint(kLogCategory, LogLevel::Error,
                     "\n[ERROR][SERVER] Error to Read Attributes of file %s", path.c_str());
            return true;
        }
        if (maskTakes(search->mask, entry->d_name)) {
            info->SetName(entry->d_name);
            info->SetSize(static_cast<int32_t>(status.st_size));
            info->SetTime(status.st_mtime);
            info->SetAttributes(attributesFromMode(status.st_mode));
            return true;
        }
    }
    return false;
}

bool tDiskManLocalAbs::FindClose(tDMFindHandle* search)
{
    delete search;
    return true;
}

int tDiskManLocalAbs::Directory(const char* pattern, const char* letters, tDMFileInfoList& list,
                                bool lowerCase, bool sort)
{
    const int32_t unwanted = letters && *letters ? ~attributesFromLetters(letters) : 0;
    const auto added =
        collect(*this, {.pattern = pattern, .lowerCase = lowerCase}, list, lacking(unwanted));
    if (sort)
        list.SortByName();
    return added.value_or(0);
}

int tDiskManLocalAbs::DirectoryEx(const char* pattern, const char* letters, tDMFileInfoList& list,
                                  bool lowerCase, bool sort)
{
    constexpr int32_t kOnRequest =
        FileAttribute::Directory | FileAttribute::System | FileAttribute::Hidden;
    const int32_t unwanted = kOnRequest & ~attributesFromLetters(letters ? letters : "");
    const auto added =
        collect(*this, {.pattern = pattern, .lowerCase = lowerCase}, list, lacking(unwanted));
    if (added && sort)
        list.SortByName();
    return added.value_or(0);
}

int tDiskManLocalAbs::DirectoryMatch(const char* pattern, tDMFileInfoList& list, bool normalise)
{
    const auto keeps = [](const tDMFindHandle& search, const tDMFileInfo& entry) {
        return !entry.IsArchive() && !entry.IsDirectory() &&
               ::fnmatch(search.mask.c_str(), entry.name.c_str(), FNM_PATHNAME) == 0;
    };
    const Query query{.pattern = pattern, .normalise = normalise, .lowerCase = true};
    return collect(*this, query, list, keeps).value_or(0);
}
