/*
 * Gets a source into memory in two steps that work on the same buffer: the raw bytes are read
 * whole, then unpacked in place if they begin with the compression mark. A file that cannot be
 * opened is an ordinary false, and wasRefused then consults the disk's last error, so it has to
 * come before other disk calls. Trouble after opening asserts.
 */
#include "precomp/source_text.h"

#include "archive/zlib_wrappers.h"
#include "lib_base/files/descriptor.h"
#include "lib_base/files/scoped_file.h"
#include "lib_base/log.h"
#include "lib_base/text/ascii.h"

#include <cstring>

namespace precomp {
namespace {

constexpr std::string_view kZipMagic = "#zip";

// Copied straight over the first 4 + 4 + 4 = 12 bytes of the file, so the order and width of the
// fields are part of the format.
struct ZipHeader {
    char magic[kZipMagic.size()];
    uint32_t textLength;
    uint32_t dataLength;
};

} // namespace

bool readSourceFile(tDiskManAbs& disk, const std::string& path, tString& bytes)
{
    const ScopedFile file(disk, disk.FileOpen(path.c_str(), OpenMode::Default, 0, 0,
                                              /*lowerCase=*/false, /*readOnlyUnlessWrite=*/true));
    if (!file || !file.isRegularFile())
        return false;

    const int size = disk.FileSize(file.handle());
    bytes.SetLength(size);
    // A read may deliver less than asked; one that delivers nothing before `size` is reached
    // asserts.
    for (int done = 0; done < size;) {
        const int count = disk.FileRead(file.handle(), bytes.Buffer() + done, size - done);
        if (count <= 0)
            failAssertion();
        done += count;
    }
    return true;
}

bool wasRefused(tDiskManAbs& disk, const std::string& path)
{
    return disk.GetLastError() == FileError::Locked ||
           (disk.FileExists(path.c_str(), 0, /*lowerCase=*/false) &&
            !leadsToNonRegularFile(path.c_str()));
}

void inflateIfCompressed(tString& bytes)
{
    if (!equalsIgnoringCase(bytes.view().substr(0, kZipMagic.size()), kZipMagic))
        return;

    ZipHeader header;
    if (bytes.view().size() < sizeof(header))
        failAssertion();
    std::memcpy(&header, bytes.c_str(), sizeof(header));
    // substr stops at the end of the bytes, so truncated data shows up as too short, while
    // anything beyond dataLength is ignored.
    const std::string_view data = bytes.view().substr(sizeof(header), header.dataLength);
    if (data.size() < header.dataLength ||
        header.textLength >= static_cast<uint32_t>(maxStringSize))
        failAssertion();

    tString text;
    text.SetLength(static_cast<int>(header.textLength));
    uint32_t length = header.textLength;
    if (zlibUncompress(text.Buffer(), &length, data.data(), header.dataLength) != kZlibOk)
        failAssertion();
    text.SetLength(static_cast<int>(strnlen(text.c_str(), length)));
    bytes = text;
}

} // namespace precomp
