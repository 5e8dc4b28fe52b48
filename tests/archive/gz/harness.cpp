/*
 * Runs the codec for the tests and builds the data they feed it. runCodec() is the base: it puts
 * the input in an in-memory file, resets the global gzState, runs an action and gathers status,
 * messages and output; compressed(), decoded() and the expect functions are built on it. zlib
 * serves as an independent second opinion, and other builders write packed formats bit by bit
 * through Bits. Because gzState is shared, runs must not nest or overlap.
 */
#include "tests/archive/gz/harness.h"

#include "archive/file_io.h"
#include "archive/gz/header.h"
#include "lib_base/files/descriptor.h"
#include "tests/support/output.h"

#include <map>
#include <random>
#include <sys/mman.h>
#include <zlib.h>

namespace {

// Adding 16 to the window bits makes zlib write and expect a gzip header and trailer.
constexpr int kGzipWindowBits = MAX_WBITS + 16;

// The stream only points into both strings, so they must outlive it unchanged in size, and
// `output` must already have its full length.
z_stream streamBetween(const std::string& input, std::string& output)
{
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = input.size();
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = output.size();
    return stream;
}

} // namespace

Outcome runCodec(const std::string& input, const std::function<void(int, int)>& action)
{
    Descriptor in, out;
    in.reset(memfd_create("in", 0));
    out.reset(memfd_create("out", 0));
    EXPECT_TRUE(writeAt(in.get(), 0, input));
    // This discards earlier settings, so options have to be set inside the action.
    gzState = {};
    gzState.inputName = "dir/in";
    gzState.inputDescriptor = in.get();

    Outcome outcome;
    testing::internal::CaptureStderr();
    outcome.messages = outputOf([&] {
        // The codec may end a run by throwing its exit status; catching it in here lets the
        // captures finish as usual.
        try {
            action(in.get(), out.get());
            outcome.status = static_cast<int>(gzState.exitStatus);
        } catch (int status) {
            outcome.status = status;
        }
    });
    outcome.messages += testing::internal::GetCapturedStderr();
    outcome.data = readAt(out.get(), 0, sizeOfFile(out.get())).value();
    return outcome;
}

Outcome compressed(const std::string& text, int level)
{
    return runCodec(text, [&](int in, int out) {
        gzState.level = level;
        gzCompress(in, out);
    });
}

Outcome decoded(const std::string& packed, const std::function<void()>& configure)
{
    return runCodec(packed, [&](int in, int out) {
        if (configure)
            configure();
        if (isDecodable(gzReadHeader(in)))
            gzState.work(in, out);
    });
}

void expectDecodes(const std::string& packed, const std::string& text)
{
    const Outcome outcome = decoded(packed);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.messages, "");
    EXPECT_TRUE(outcome.data == text) << outcome.data.size() << " bytes, not " << text.size();
}

void expectRejected(const std::string& packed, const std::string& message)
{
    const Outcome outcome = decoded(packed);
    EXPECT_EQ(outcome.status, 1) << message;
    EXPECT_THAT(outcome.messages, HasSubstr(message));
}

void expectSurvivesDamage(const std::string& packed, size_t detectsCutsOf)
{
    // Cuts of one byte up to the whole member must fail, except those shorter than detectsCutsOf:
    // with 3, losing 1 or 2 bytes may go unnoticed.
    for (size_t missing = 1; missing <= packed.size(); ++missing) {
        const int status = decoded(packed.substr(0, packed.size() - missing)).status;
        EXPECT_TRUE(status == 1 || missing < detectsCutsOf) << missing << " bytes missing";
    }
    std::minstd_rand random;
    for (int round = 0; round < 600; ++round) {
        std::string damaged = packed;
        // One to three bits flip each round. The first two bytes are spared so that the format is
        // still recognised, which needs more than two bytes of input.
        for (int flip = 0; flip <= round % 3; ++flip)
            damaged[2 + random() % (packed.size() - 2)] ^= 1 << random() % 8;
        const Outcome outcome = decoded(damaged);
        // Damage may pass unnoticed, but a failure must say something and a success nothing.
        EXPECT_EQ(outcome.status == 0, outcome.messages.empty());
    }
}

std::string zlibMember(const std::string& text, int level, int strategy)
{
    std::string member(2 * text.size() + 100, '\0');
    z_stream stream = streamBetween(text, member);
    deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, 8, strategy);
    // A flush in the middle adds an empty stored block.
    stream.avail_in = text.size() / 2;
    deflate(&stream, level == 1 ? Z_SYNC_FLUSH : Z_NO_FLUSH);
    stream.avail_in = text.size() - stream.total_in;
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflateEnd(&stream);
    return member.substr(0, stream.total_out);
}

std::string zlibText(const std::string& member)
{
    // A text beyond 1 MiB does not fit and comes back as rejected, as does a member with bytes
    // after its end.
    std::string text(1 << 20, '\0');
    z_stream stream = streamBetween(member, text);
    inflateInit2(&stream, kGzipWindowBits);
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? text.substr(0, stream.total_out) : "<rejected>";
}

std::string noise(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, std::mt19937(seed));
    return bytes;
}

std::string prose(size_t size)
{
    constexpr const char* kWords[] = {"Local ", "nTotal", " := ",   "aItems[",
                                      "]\n",    "If ",    "EndIf\n"};
    std::minstd_rand random;
    std::string text;
    while (text.size() < size)
        text +=
            random() % 5 ? kWords[random() % std::size(kWords)] : std::to_string(random() % 999);
    return text.substr(0, size);
}

std::string littleEndian(uint32_t number, size_t bytes)
{
    return {reinterpret_cast<const char*>(&number), bytes};
}

Bits& Bits::number(unsigned value, unsigned width)
{
    for (unsigned i = 0; i < width; ++i)
        put(value >> (order_ == LowestFirst ? i : width - 1 - i) & 1);
    return *this;
}

Bits& Bits::code(std::string_view digits)
{
    for (const char digit : digits)
        put(digit == '1');
    return *this;
}

void Bits::put(bool bit)
{
    const unsigned place = count_++ % 8;
    if (place == 0)
        bytes_ += '\0';
    // The third bit of a byte is worth 4 when filling from the lowest and 32 from the highest.
    bytes_.back() |= bit << (order_ == LowestFirst ? place : 7 - place);
}

std::string lzwEncoded(const std::string& text, unsigned maxWidth, bool blockMode)
{
    Bits bits(Bits::LowestFirst);
    std::map<std::pair<unsigned, uint8_t>, unsigned> known;
    unsigned width = 9, sent = 0;
    const auto send = [&](unsigned code) { bits.number(code, width), ++sent; };
    const auto changeWidth = [&](unsigned next) {
        // Codes leave in groups of eight of one width, so a group is filled up with zeros first.
        // Without block mode, code 512 comes up after 257 codes and seven zeros follow.
        while (sent % 8 != 0)
            send(0);
        width = next;
    };

    // The text must not be empty: substr(1) would throw.
    unsigned prefix = static_cast<uint8_t>(text[0]);
    for (const uint8_t byte : text.substr(1)) {
        if (known.contains({prefix, byte})) {
            prefix = known[{prefix, byte}];
            continue;
        }
        send(prefix);
        const unsigned code = 256 + blockMode + known.size();
        if (code < 1u << maxWidth) {
            known[{prefix, byte}] = code;
            if (code == 1u << width)
                changeWidth(width + 1);
        } else if (blockMode) {
            // The clear code still goes out at the old width. Without block mode a full table is
            // simply kept.
            send(256);
            changeWidth(9);
            known.clear();
        }
        prefix = byte;
    }
    send(prefix);
    // The third byte holds the block flag in its top bit and the width below: 16 with blocks gives
    // 0x90.
    return "\x1F\x9D"s + static_cast<char>(blockMode << 7 | maxWidth) + bits.bytes();
}

std::string packOf(char length, const std::string& levels, const std::string& bytes,
                   std::string_view codes)
{
    // Three zero bytes precede `length`, so the stated text length stays below 256.
    return "\x1F\x1E\0\0\0"s + length + static_cast<char>(levels.size()) + levels + bytes +
           Bits(Bits::HighestFirst).code(codes).bytes();
}

std::string lzhOf(const Bits& bits)
{
    return "\x1F\xA0" + bits.bytes();
}

Bits& uniformBlock(Bits& bits, unsigned count, unsigned item, unsigned distance)
{
    return bits.number(count, 16).number(0, 10).number(0, 9).number(item, 9).number(distance, 8);
}

std::string zipEntry(const std::string& text, unsigned method, unsigned flags)
{
    const std::string member = zlibMember(text);
    // The ten-byte header and eight-byte trailer come off, leaving the raw deflate data; the CRC
    // is the trailer's first four bytes.
    const std::string data = method == 0 ? text : member.substr(10, member.size() - 18);
    const std::string sizes =
        member.substr(member.size() - 8, 4) + littleEndian(data.size()) + littleEndian(text.size());
    // Bit 3 says that the sizes are not known up front: zeros fill their place, and the real ones
    // follow the data after a signature.
    const bool sizesFollow = flags & 8;
    return "PK\3\4\x14\0"s + littleEndian(flags, 2) + littleEndian(method, 2) + "time" +
           (sizesFollow ? std::string(12, '\0') : sizes) + "\1\0\2\0nxx"s + data +
           (sizesFollow ? "PK\7\x08" + sizes : "");
}
