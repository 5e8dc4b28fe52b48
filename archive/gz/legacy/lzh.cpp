// LZH: blocks of literals and matches. A block opens with its number of items and three codes: one
// in which the lengths of the next are spelled, one for literals and match lengths, and one for
// the number of bits in a match's distance.

#include "archive/gz/legacy/decoders.h"

#include "archive/gz/decode_table.h"
#include "archive/gz/legacy/msb_reader.h"
#include "archive/gz/output_window.h"

#include <algorithm>
#include <optional>

namespace {

struct Alphabet {
    unsigned symbols;
    unsigned countBits; // of the field that says how many lengths are sent
    unsigned tableWidth;
};

constexpr Alphabet kSpelling = {19, 5, 8};
constexpr Alphabet kItems = {510, 9, 12};
constexpr Alphabet kDistances = {14, 4, 8};

constexpr unsigned kItemCountBits = 16;
constexpr unsigned kFirstMatchSymbol = 256;
constexpr unsigned kMinMatch = 3;

// The first symbols of the spelling code are runs of zeros; the rest are the lengths from 1 up.
constexpr SymbolRange kZeroRuns[] = {{1, 0}, {3, 4}, {20, 9}};
constexpr unsigned kRunSymbols = std::size(kZeroRuns);

constexpr unsigned kPlainLengthBits = 3;
constexpr unsigned kLengthGoesOn = 7;
constexpr unsigned kSkipBits = 2;

[[noreturn]] void failAsBadTable()
{
    gzError("Bad table\n");
}

class Code {
public:
    // Reads a code's description. `readLengths` is told how many lengths are sent, and gets zeroed
    // room for those of the whole alphabet.
    template <typename ReadLengths>
    Code(MsbReader& input, const Alphabet& alphabet, ReadLengths readLengths)
    {
        const unsigned count = input.take(alphabet.countBits);
        if (count == 0)
            onlySymbol_ = input.take(alphabet.countBits);
        if (count > alphabet.symbols || onlySymbol_ >= alphabet.symbols)
            failAsBadTable();
        if (onlySymbol_)
            return;

        uint8_t storage[DecodeTable::kMaxSymbols] = {};
        const std::span lengths(storage, alphabet.symbols);
        readLengths(count, lengths);
        const DecodeResult result =
            table_.gzBuildTables(lengths, alphabet.symbols, {}, alphabet.tableWidth);
        if (result == DecodeResult::OutOfMemory)
            gzError("out of memory");
        if (result != DecodeResult::Ok)
            failAsBadTable();
    }

    unsigned takeSymbol(MsbReader& input) const
    {
        if (onlySymbol_)
            return *onlySymbol_;
        const DecodeTable::Entry entry =
            table_.find(gzReverseBits(input.peek(kLongestPrefixCode), kLongestPrefixCode));
        if (entry.kind == DecodeTable::Kind::Invalid)
            failAsBadTable();
        input.drop(entry.codeLength);
        return entry.value;
    }

private:
    std::optional<unsigned> onlySymbol_; // which then takes no bits at all
    DecodeTable table_;
};

class LzhDecoder {
public:
    void run();

private:
    uint8_t takePlainLength();
    Code readSpellingCode();
    Code readItemCode(const Code& spelling);
    Code readDistanceCode();
    unsigned takeDistance(const Code& distances);
    void decodeBlock(unsigned itemCount);

    MsbReader input_;
    OutputWindow output_;
};

// A count of zero ends the data. It alone may lie, in whole or in part, past the input's end.
void LzhDecoder::run()
{
    while (input_.peek(kItemCountBits) != 0)
        decodeBlock(input_.take(kItemCountBits));
    output_.finish();
}

// Three bits; from 7 on, each further 1 bit adds one and a 0 bit ends the number.
uint8_t LzhDecoder::takePlainLength()
{
    unsigned length = input_.take(kPlainLengthBits);
    while (length >= kLengthGoesOn && input_.take(1)) {
        if (++length > kLongestPrefixCode)
            failAsBadTable();
    }
    return length;
}

Code LzhDecoder::readSpellingCode()
{
    return Code(input_, kSpelling, [this](unsigned count, std::span<uint8_t> lengths) {
        for (unsigned symbol = 0; symbol < count;) {
            lengths[symbol++] = takePlainLength();
            // The shortest lengths are seldom needed, so up to three of them can be skipped.
            if (symbol == kRunSymbols)
                symbol += input_.take(kSkipBits);
        }
    });
}

Code LzhDecoder::readItemCode(const Code& spelling)
{
    return Code(input_, kItems, [&](unsigned count, std::span<uint8_t> lengths) {
        unsigned symbol = 0;
        while (symbol < count) {
            const unsigned spelled = spelling.takeSymbol(input_);
            if (spelled < kRunSymbols)
                symbol += kZeroRuns[spelled].base + input_.take(kZeroRuns[spelled].extraBits);
            else
                lengths[symbol++] = spelled - kRunSymbols + 1;
        }
        if (symbol > lengths.size())
            failAsBadTable();
    });
}

Code LzhDecoder::readDistanceCode()
{
    return Code(input_, kDistances, [this](unsigned count, std::span<uint8_t> lengths) {
        std::generate_n(lengths.begin(), count, [this] { return takePlainLength(); });
    });
}

// The symbol is the number of bits in the distance less one; the top bit goes without saying.
unsigned LzhDecoder::takeDistance(const Code& distances)
{
    const unsigned bits = distances.takeSymbol(input_);
    return 1 + (bits == 0 ? 0 : 1 << (bits - 1) | input_.take(bits - 1));
}

void LzhDecoder::decodeBlock(unsigned itemCount)
{
    const Code items = readItemCode(readSpellingCode());
    const Code distances = readDistanceCode();
    for (; itemCount > 0; --itemCount) {
        const unsigned item = items.takeSymbol(input_);
        if (item < kFirstMatchSymbol)
            output_.put(item);
        else if (!output_.repeat(takeDistance(distances), item - kFirstMatchSymbol + kMinMatch))
            gzError("invalid compressed data--format violated");
    }
}

} // namespace

GzStatus gzDecodeLzh(int input, int output)
{
    gzUseDescriptors(input, output);
    LzhDecoder().run();
    return GzStatus::Ok;
}
