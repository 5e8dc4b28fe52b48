// The gzip-format codec beside zlib, on the same 20 MB of source-like text: level 6 one way, and
// the codec's own output the other. Times are CPU time, the best of several rounds.
//
// The codec reads a file in memory and writes to /dev/null; zlib works from memory to memory.

#include "archive/file_io.h"
#include "archive/gz/compress.h"
#include "archive/gz/header.h"
#include "archive/gz/io.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr size_t kTextSize = 20'000'000;
constexpr int kRounds = 7;
constexpr int kGzipWrapper = 16; // added to zlib's window bits
constexpr int kDefaultMemoryLevel = 8;

std::string sourceLikeText()
{
    constexpr const char* kWords[] = {"Total", "Item",  "Name", "Count", "Order", "Line",
                                      "Price", "Stock", "Date", "Code",  "Tax",   "Client"};
    constexpr const char* kLines[] = {
        "Local @ := #",
        "@ := @(@, #)",
        "If @ > # .And. !Empty(@)",
        "EndIf",
        "For @ := 1 To Len(@)",
        "Next",
        "aAdd(@, {@, \"@\", #})",
        "Return @",
        "// Checks @ before @ changes",
        "Static Function @(@)",
    };
    std::minstd_rand random;
    const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };

    std::string text;
    while (text.size() < kTextSize) {
        text.append(random() % 4 * 4, ' ');
        for (const char letter : std::string_view(pick(kLines))) {
            if (letter == '@')
                text.append(1, pick(std::string_view("cnalo"))).append(pick(kWords)) +=
                    pick(kWords);
            else if (letter == '#')
                text += std::to_string(random() % 1000);
            else
                text += letter;
        }
        text += '\n';
    }
    text.resize(kTextSize);
    return text;
}

int memoryFile(std::string_view bytes)
{
    const int file = ::memfd_create("bench", 0);
    gzWriteBuffer(file, bytes.data(), bytes.size());
    return file;
}

// Each of these four returns the number of bytes that it made.

size_t codecCompress(int input, int output)
{
    ::lseek(input, 0, SEEK_SET);
    gzClearBuffers();
    gzCompress(input, output);
    return gzState.bytesOut;
}

size_t codecDecode(int input, int output)
{
    ::lseek(input, 0, SEEK_SET);
    gzClearBuffers();
    gzReadHeader(input);
    gzState.work(input, output);
    return gzState.bytesOut;
}

z_stream streamBetween(std::string& input, std::string& output)
{
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = input.size();
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = output.size();
    return stream;
}

size_t zlibDeflate(std::string& input, std::string& output)
{
    z_stream stream = streamBetween(input, output);
    deflateInit2(&stream, kGzDefaultLevel, Z_DEFLATED, MAX_WBITS + kGzipWrapper,
                 kDefaultMemoryLevel, Z_DEFAULT_STRATEGY);
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    return stream.total_out;
}

size_t zlibInflate(std::string& input, std::string& output)
{
    z_stream stream = streamBetween(input, output);
    inflateInit2(&stream, MAX_WBITS + kGzipWrapper);
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return stream.total_out;
}

struct Best {
    double seconds = HUGE_VAL;
    size_t bytes = 0;

    void measure(auto action)
    {
        const std::clock_t start = std::clock();
        bytes = action();
        seconds = std::min(seconds, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
};

// The two take turns, so that a busy spell hits both.
void compare(const char* title, auto codecAction, auto zlibAction)
{
    Best codec;
    Best zlib;
    for (int round = 0; round < kRounds; ++round) {
        codec.measure(codecAction);
        zlib.measure(zlibAction);
    }
    std::printf("%-8s codec %.3f s, %zu bytes; zlib %.3f s, %zu bytes; time x%.2f, size x%.4f\n",
                title, codec.seconds, codec.bytes, zlib.seconds, zlib.bytes,
                codec.seconds / zlib.seconds, static_cast<double>(codec.bytes) / zlib.bytes);
}

} // namespace

int main()
{
    std::string text = sourceLikeText();
    std::string room(text.size(), '\0');
    const int textFile = memoryFile(text);
    const int packedFile = memoryFile("");
    const int nowhere = ::open("/dev/null", O_WRONLY);

    codecCompress(textFile, packedFile);
    std::string packed = readAt(packedFile, 0, sizeOfFile(packedFile)).value();
    if (zlibInflate(packed, room) != text.size() || room != text) {
        std::fputs("zlib does not get the text back\n", stderr);
        return EXIT_FAILURE;
    }

    compare(
        "compress", [&] { return codecCompress(textFile, nowhere); },
        [&] { return zlibDeflate(text, room); });
    compare(
        "decode", [&] { return codecDecode(packedFile, nowhere); },
        [&] { return zlibInflate(packed, room); });
}
