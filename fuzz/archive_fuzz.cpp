// Opens the input as an archive, lists it, extracts each member, and appends one more.

#include "archive/qvzip.h"
#include "fuzz/target.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "pw";

void extractMembers(tQVZip& archive, const TempDir& scratch)
{
    tString destination(scratch.path("nest/out").c_str());
    fs::create_directories(destination.c_str());
    for (int index = 0; index < archive.Members().Count(); ++index)
        archive.ExtractFile(destination, index);

    // With the destination gone, nothing may remain in its parent. A member named "../x" that was
    // written outside the destination would be caught here.
    fs::remove_all(scratch.path("nest/out"));
    require(fs::is_empty(scratch.path("nest")));
}

void appendMember(tQVZip& archive, const tString& path, const char* password,
                  const TempDir& scratch)
{
    // Written once, on the first call, and then added to the archive of each later input.
    static const std::string added = scratch.write("added", "text");
    const int count = archive.Members().Count();
    const bool saved = archive.AddFile("", added.c_str(), false, true) && archive.Save();

    const tQVZip again(path, password, false);
    // `saved` counts as 1 or 0: three members become four after a successful save and stay three
    // otherwise. The archive must open again in both cases.
    require(again.Opened() && again.Members().Count() == count + saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TempDir scratch;
    const tString path(scratch.write("archive", Input(data, size).rest()).c_str());
    // The first password that opens the archive ends the loop, because appendMember may by then
    // have changed the file.
    for (const char* password : {"", kPassword}) {
        tQVZip archive(path, password, false);
        if (archive.Opened() && !archive.Failed()) {
            archive.List();
            extractMembers(archive, scratch);
            appendMember(archive, path, password, scratch);
            break;
        }
    }
    return 0;
}
