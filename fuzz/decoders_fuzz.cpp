// The input as a packed file of any format, as bare DEFLATE data, and as a text to compress.
// zlib is the judge of the last two.

#include "archive/file_io.h"
#include "archive/gz/deflate/inflater.h"
#include "archive/gz/header.h"
#include "archive/gz/io.h"
#include "fuzz/target.h"
#include "lib_base/files/descriptor.h"

#include <sys/mman.h>
#define ZLIB_CONST
#include <zlib.h>

namespace {

using Text = std::optional<std::string>;

constexpr int kBareDeflate = -MAX_WBITS;
constexpr int kGzipMember = MAX_WBITS + 16;

// What `work` writes, unless it fails or aborts the run.
Text runCodec(std::string_view bytes, bool (*work)(int input, int output))
{
    Descriptor input;
    Descriptor output;
    require(input.reset(memfd_create("input", 0)) && output.reset(memfd_create("output", 0)));
    require(writeAt(input.get(), 0, bytes));
    gzState = {};
    gzState.level = kGzFastestLevel + bytes.size() % kGzBestLevel;
    gzUseDescriptors(input.get(), output.get());
    gzClearBuffers();
    try {
        if (work(input.get(), output.get()))
            return readAt(output.get(), 0, sizeOfFile(output.get()));
    } catch (int) {
    }
    return std::nullopt;
}

bool decodeMember(int input, int output)
{
    // The older formats can make gigabytes of very little, so nothing is kept.
    gzState.test = true;
    gzState.noName = false;
    return isDecodable(gzReadHeader(input)) && gzState.work(input, output) == GzStatus::Ok;
}

bool inflateBare(int, int)
{
    return gzInflate() == DecodeResult::Ok;
}

bool compressMember(int input, int output)
{
    return gzCompress(input, output) == GzStatus::Ok;
}

Text zlibText(std::string_view bytes, int format)
{
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = bytes.size();
    require(inflateInit2(&stream, format) == Z_OK);

    std::string text;
    int status = Z_OK;
    while (status == Z_OK) {
        char piece[kGzOutputSize];
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(piece, sizeof piece - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? Text(text) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = Input(data, size).rest();
    runCodec(bytes, decodeMember);
    require(runCodec(bytes, inflateBare) == zlibText(bytes, kBareDeflate));
    require(zlibText(runCodec(bytes, compressMember).value(), kGzipMember) == bytes);
    return 0;
}
