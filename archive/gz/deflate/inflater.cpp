/*
 * Decodes a DEFLATE stream block by block until the one marked last is done. A block's header
 * selects stored bytes, the fixed codes or codes sent in the block itself, and both coded kinds
 * end in the same item loop. The bit reader and the output window live as long as the stream, so a
 * match can reach back into an earlier block. The first result other than Ok ends the run, and
 * input and output are finished only on success.
 */
#include "archive/gz/deflate/inflater.h"

#include "archive/gz/deflate/format.h"
#include "archive/gz/output_window.h"

using namespace rfc1951;

namespace {

using Kind = DecodeTable::Kind;

constexpr DecodeResult kOk = DecodeResult::Ok;
// Corrupt data shares its result with an incomplete table; the unassigned block type reports
// Invalid instead.
constexpr DecodeResult kBadData = DecodeResult::Incomplete;

constexpr unsigned kLiteralTableWidth = 9;
constexpr unsigned kDistanceTableWidth = 6;

// The two codes in which a block's items are written.
struct BlockCodes {
    DecodeResult build(CodeLengths literalLengths, CodeLengths distanceLengths)
    {
        // Symbols below kFirstLengthSymbol stand for themselves, and the rest select a range of
        // match lengths. The distance code has no plain symbols, hence the 0 further down.
        DecodeResult result = literals.gzBuildTables(literalLengths, kFirstLengthSymbol,
                                                     kLengthRanges, kLiteralTableWidth);
        if (result == DecodeResult::Incomplete)
            gzPrintAside(" incomplete literal tree\n");
        if (result != kOk)
            return result;

        result = distances.gzBuildTables(distanceLengths, 0, kDistanceRanges, kDistanceTableWidth);
        if (result == DecodeResult::Incomplete)
            gzPrintAside(" incomplete distance tree\n");
        return result;
    }

    DecodeTable literals;
    DecodeTable distances;
};

class Inflater {
public:
    DecodeResult run();

private:
    DecodeResult gzInflateBlock(bool& last);
    DecodeResult gzInflateStored();
    DecodeResult gzInflateFixed();
    DecodeResult gzInflateDynamic();
    DecodeResult readCodeLengthCode(unsigned count, DecodeTable& code);
    DecodeResult readCodeLengths(const DecodeTable& code, std::span<uint8_t> lengths);
    DecodeResult gzInflateCodes(const BlockCodes& codes);

    unsigned takeInRange(SymbolRange range) { return range.base + input_.take(range.extraBits); }

    BitReader input_;
    OutputWindow output_;
    BlockCodes fixedCodes_; // built for the first block that needs them
};

DecodeResult Inflater::run()
{
    for (bool last = false; !last;) {
        if (const DecodeResult result = gzInflateBlock(last); result != kOk)
            return result;
    }
    input_.finish();
    output_.finish();
    return kOk;
}

DecodeResult Inflater::gzInflateBlock(bool& last)
{
    last = input_.take(1);
    switch (static_cast<BlockType>(input_.take(kBlockTypeBits))) {
    case BlockType::Stored: return gzInflateStored();
    case BlockType::Fixed: return gzInflateFixed();
    case BlockType::Dynamic: return gzInflateDynamic();
    }
    // Two bits can also hold 3, which names no block type.
    return DecodeResult::Invalid;
}

DecodeResult Inflater::gzInflateStored()
{
    // A stored block's two length words start at a byte boundary and are read straight from the
    // input, so the bit reader must let go of it first.
    input_.finish();
    const auto length = gzTakeLittleEndian<uint16_t>();
    const auto complement = gzTakeLittleEndian<uint16_t>();
    // A length of 5 must come with 0xFFFA, and the two then combine to 0xFFFF.
    if ((length ^ complement) != UINT16_MAX)
        return kBadData;
    output_.putInput(length);
    return kOk;
}

DecodeResult Inflater::gzInflateFixed()
{
    // build() reaches the distance table only after the literal table has succeeded, so this one
    // test covers both.
    const DecodeResult result =
        fixedCodes_.distances.isBuilt()
            ? kOk
            : fixedCodes_.build(kFixedLiteralLengths, kFixedDistanceLengths);
    return result == kOk ? gzInflateCodes(fixedCodes_) : result;
}

DecodeResult Inflater::gzInflateDynamic()
{
    const unsigned literalCount = takeInRange(kLiteralCountField);
    const unsigned distanceCount = takeInRange(kDistanceCountField);
    const unsigned codeLengthCount = takeInRange(kCodeLengthCountField);
    // Five bits can express up to 288 literal and 32 distance lengths, more than the 286 and 30
    // symbols that exist. The test also keeps the span below within `storage`.
    if (literalCount > kLiteralSymbols || distanceCount > kDistanceSymbols)
        return kBadData;

    // One sequence holds the lengths of both codes, and a run may cross from one to the other.
    uint8_t storage[kLiteralSymbols + kDistanceSymbols];
    const std::span lengths(storage, literalCount + distanceCount);
    DecodeTable codeLengthCode;
    BlockCodes codes;

    DecodeResult result = readCodeLengthCode(codeLengthCount, codeLengthCode);
    if (result == kOk)
        result = readCodeLengths(codeLengthCode, lengths);
    if (result == kOk)
        result = codes.build(lengths.first(literalCount), lengths.last(distanceCount));
    return result == kOk ? gzInflateCodes(codes) : result;
}

DecodeResult Inflater::readCodeLengthCode(unsigned count, DecodeTable& code)
{
    // Lengths that are not sent stay zero, which leaves their symbols without a code. The count
    // field yields 4 to 19, so it cannot run past kCodeLengthOrder.
    uint8_t lengths[kCodeLengthSymbols] = {};
    for (const uint8_t symbol : std::span(kCodeLengthOrder, count))
        lengths[symbol] = input_.take(kCodeLengthCodeLengthBits);
    return code.gzBuildTables(lengths, kCodeLengthSymbols, {}, kMaxCodeLengthCodeLength);
}

DecodeResult Inflater::readCodeLengths(const DecodeTable& code, std::span<uint8_t> lengths)
{
    // The caller's storage starts uninitialised; success is returned only once each length in the
    // span has been written.
    for (size_t done = 0; done < lengths.size();) {
        input_.refill();
        const DecodeTable::Entry symbol = code.take(input_);
        if (symbol.kind == Kind::Invalid)
            return kBadData;
        if (symbol.value < kRepeatPrevious) {
            lengths[done++] = symbol.value;
            continue;
        }

        const unsigned count = takeInRange(runRange(symbol.value));
        const bool repeats = symbol.value == kRepeatPrevious;
        // With 5 lengths still to fill, a run of 11 zeros is refused, and so is a repeat that has
        // no length before it.
        if (count > lengths.size() - done || (repeats && done == 0))
            return kBadData;
        std::ranges::fill(lengths.subspan(done, count), repeats ? lengths[done - 1] : 0);
        done += count;
    }
    return kOk;
}

DecodeResult Inflater::gzInflateCodes(const BlockCodes& codes)
{
    // Copies, because members would be fetched again after every byte that is stored.
    BitReader input = input_;
    OutputWindow output = output_;

    for (;;) {
        input.refill(); // enough for the longest match: two codes with their extra bits
        const DecodeTable::Entry item = codes.literals.take(input);
        if (item.kind == Kind::Simple) {
            if (item.value == kEndOfBlock)
                break;
            output.put(item.value);
            continue;
        }
        if (item.kind == Kind::Invalid)
            return kBadData;

        // A match takes at most 15 + 5 bits for its length and 15 + 13 for its distance, 48 in
        // all, so nothing is refilled between the parts.
        const unsigned length = item.value + input.takeReady(item.extraBits);
        const DecodeTable::Entry distance = codes.distances.take(input);
        if (distance.kind == Kind::Invalid ||
            !output.repeat(distance.value + input.takeReady(distance.extraBits), length))
            return kBadData;
    }

    // Without this the next block would start from the old positions. The failing returns skip it,
    // since run() stops there.
    input_ = input;
    output_ = output;
    return kOk;
}

} // namespace

DecodeResult gzInflate()
{
    // Each call gets a new Inflater, so no bits or fixed tables carry over from one member to the
    // next.
    return Inflater().run();
}
