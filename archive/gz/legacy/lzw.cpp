// LZW: every code names a string, and defines a new one, the string before it with one more byte.
// Codes start 9 bits wide and widen as the dictionary grows.

#include "archive/gz/legacy/decoders.h"

#include "archive/gz/bit_reader.h"
#include "archive/gz/output_window.h"

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr unsigned kBlockModeFlag = 0x80;
constexpr unsigned kUnknownFlags = 0x60;
constexpr unsigned kWidthMask = 0x1F;

constexpr unsigned kFirstWidth = 9;
constexpr unsigned kLiteralCodes = 256;
constexpr unsigned kClearCode = 256; // in block mode only
constexpr unsigned kMaxCodes = 1 << kGzMaxLzwBits;

[[noreturn]] void failAsCorrupt()
{
    gzError(gzState.toStdout ? "corrupt input." : "corrupt input. Use zcat to recover some data.");
}

// Codes come in groups of eight, and a change of width abandons the rest of its group.
class CodeReader {
public:
    unsigned width() const { return width_; }

    // Nothing at the end of the input.
    std::optional<unsigned> next()
    {
        input_.refill();
        if (input_.ready() < width_)
            return std::nullopt;
        placeInGroup_ = (placeInGroup_ + 1) % kGroupSize;
        return input_.takeReady(width_);
    }

    void setWidth(unsigned width)
    {
        while (placeInGroup_ != 0 && next()) {
        }
        if (placeInGroup_ != 0)
            input_.drop(input_.ready());
        width_ = width;
    }

private:
    static constexpr unsigned kGroupSize = 8;

    BitReader input_;
    unsigned width_ = kFirstWidth;
    unsigned placeInGroup_ = 0;
};

class Dictionary {
public:
    void define(unsigned code, unsigned prefix, uint8_t lastByte)
    {
        prefixes_[code] = prefix;
        lastBytes_[code] = lastByte;
    }

    // Writes the string of a defined code and returns its first byte.
    uint8_t write(unsigned code, OutputWindow& output)
    {
        size_t count = 0;
        for (; code >= kLiteralCodes; code = prefixes_[code])
            backwards_[count++] = lastBytes_[code];
        output.put(code);
        while (count > 0)
            output.put(backwards_[--count]);
        return code;
    }

private:
    std::array<uint16_t, kMaxCodes> prefixes_{}; // always a lower code, so every chain ends
    std::array<uint8_t, kMaxCodes> lastBytes_{};
    std::array<uint8_t, kMaxCodes> backwards_{};
};

constinit Dictionary dictionary;

// Decodes with a fresh dictionary. True when a clear code ends that, and not the end of the input.
bool decodeUntilCleared(CodeReader& codes, OutputWindow& output, bool blockMode, unsigned maxWidth)
{
    unsigned nextCode = blockMode ? kClearCode + 1 : kLiteralCodes;
    std::optional<unsigned> previous;
    uint8_t firstByte = 0; // of the string written last

    codes.setWidth(kFirstWidth);
    while (const std::optional<unsigned> code = codes.next()) {
        if (blockMode && *code == kClearCode)
            return true;

        if (*code < nextCode) {
            firstByte = dictionary.write(*code, output);
        } else if (*code == nextCode && previous) {
            // The very string that this code defines: it ends as it begins.
            dictionary.write(*previous, output);
            output.put(firstByte);
        } else {
            output.finish(); // what came before the damage is good
            failAsCorrupt();
        }

        if (previous && nextCode < 1u << maxWidth)
            dictionary.define(nextCode++, *previous, firstByte);
        previous = code;
        if (nextCode == 1u << codes.width() && codes.width() < maxWidth)
            codes.setWidth(codes.width() + 1);
    }
    return false;
}

} // namespace

GzStatus gzDecodeLzw(int input, int output)
{
    gzUseDescriptors(input, output);
    const unsigned flags = gzTakeByte();
    if (flags & kUnknownFlags) {
        gzNotice("\n%s: %s: warning, unknown flags 0x%x\n", gzState.program(), gzState.input(),
                 flags & kUnknownFlags);
    }
    const unsigned maxWidth = flags & kWidthMask;
    if (maxWidth > kGzMaxLzwBits) {
        gzComplain("\n%s: %s: compressed with %d bits, can only handle %d bits\n",
                   gzState.program(), gzState.input(), maxWidth, kGzMaxLzwBits);
        return GzStatus::Error;
    }
    if (maxWidth < kFirstWidth)
        failAsCorrupt();

    CodeReader codes;
    OutputWindow window;
    while (decodeUntilCleared(codes, window, flags & kBlockModeFlag, maxWidth)) {
    }
    window.finish();
    return GzStatus::Ok;
}

GzStatus gzLzwOutput(int input, int output)
{
    static bool told = false;
    if (!std::exchange(told, true))
        gzPrintAside("output in compress .Z format not supported\n");
    if (input != output)
        gzState.exitStatus = GzStatus::Error;
    return GzStatus::Error;
}
