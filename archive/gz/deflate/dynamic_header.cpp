/*
 * Describes a dynamic block's two codes. The constructor folds each list of code lengths into
 * plain lengths and runs, counts the resulting symbols and builds a third code from the counts.
 * size() prices the description and send() writes it, both from that stored result. Counting and
 * sending fold through the same routine, so each symbol sent has been counted and has a code.
 */
#include "archive/gz/deflate/dynamic_header.h"

using namespace rfc1951;

namespace {

// For kManyZeros, with base 11 and 7 extra bits, this is 11 + 128 - 1 = 138.
constexpr unsigned largestIn(SymbolRange range)
{
    return range.base + (1 << range.extraBits) - 1;
}

void sendInRange(BitWriter& output, SymbolRange range, unsigned value)
{
    output.gzSendBits(value - range.base, range.extraBits);
}

// Spells `lengths` in the code-length alphabet, calling `emit` with each symbol and the number of
// lengths that it stands for.
template <typename Emit>
void foldRuns(CodeLengths lengths, Emit emit)
{
    for (size_t at = 0; at < lengths.size();) {
        const uint8_t length = lengths[at];
        // A length that is not zero must have been sent before it can be repeated.
        if (length != 0 && (at == 0 || lengths[at - 1] != length)) {
            emit(length, 1);
            ++at;
        }

        // Eight fives go out as a 5, a repeat of 6 and another 5, since the one left over is below
        // the shortest run of 3.
        unsigned symbol = length == 0 ? kManyZeros : kRepeatPrevious;
        unsigned count = 0;
        for (; at < lengths.size() && lengths[at] == length; ++at, ++count) {
            if (count == largestIn(runRange(symbol)))
                break;
        }
        // Up to 10 zeros fit the shorter form. One or two are below its base and go out singly.
        if (length == 0 && count <= largestIn(runRange(kFewZeros)))
            symbol = kFewZeros;

        if (count >= runRange(symbol).base) {
            emit(symbol, count);
        } else {
            for (; count > 0; --count)
                emit(length, 1);
        }
    }
}

} // namespace

DynamicHeader::DynamicHeader(const HuffmanCode& literals, const HuffmanCode& distances)
    : literalLengths_(literals.usedLengths()), distanceLengths_(distances.usedLengths())
{
    gzScanTree(literalLengths_);
    gzScanTree(distanceLengths_);
    code_ = gzBuildTree(frequencies_, kMaxCodeLengthCodeLength);

    // The field cannot express fewer than 4, so trimming stops there. The decoder takes lengths
    // that are not sent as zero.
    while (codeLengthCount_ > kCodeLengthCountField.base &&
           code_.lengths[kCodeLengthOrder[codeLengthCount_ - 1]] == 0)
        --codeLengthCount_;
}

uint64_t DynamicHeader::size() const
{
    uint64_t bits = kLiteralCountField.extraBits + kDistanceCountField.extraBits +
                    kCodeLengthCountField.extraBits + codeLengthCount_ * kCodeLengthCodeLengthBits +
                    code_.cost(frequencies_);
    for (const unsigned symbol : {kRepeatPrevious, kFewZeros, kManyZeros})
        bits += frequencies_[symbol] * runRange(symbol).extraBits;
    return bits;
}

void DynamicHeader::send(BitWriter& output) const
{
    // The field holds the count less 257, so some symbol from kEndOfBlock up must have a code, or
    // the unsigned subtraction wraps.
    sendInRange(output, kLiteralCountField, literalLengths_.size());
    sendInRange(output, kDistanceCountField, distanceLengths_.size());
    sendInRange(output, kCodeLengthCountField, codeLengthCount_);
    for (const uint8_t symbol : std::span(kCodeLengthOrder, codeLengthCount_))
        output.gzSendBits(code_.lengths[symbol], kCodeLengthCodeLengthBits);
    gzSendTree(literalLengths_, output);
    gzSendTree(distanceLengths_, output);
}

void DynamicHeader::gzScanTree(CodeLengths lengths)
{
    foldRuns(lengths, [this](unsigned symbol, unsigned) { ++frequencies_[symbol]; });
}

void DynamicHeader::gzSendTree(CodeLengths lengths, BitWriter& output) const
{
    foldRuns(lengths, [&](unsigned symbol, unsigned count) {
        output.gzSendBits(code_.codes[symbol], code_.lengths[symbol]);
        if (symbol >= kRepeatPrevious)
            sendInRange(output, runRange(symbol), count);
    });
}
