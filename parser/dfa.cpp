#include "parser/dfa.h"

namespace {

struct DfaHeader {
    uint32_t magic;
    uint32_t length;
    uint32_t reserved[8];
    uint32_t stateCount;
    uint32_t lengthAgain;
    uint32_t stateOffsetsAt;
    uint32_t acceptRecordsAt;
    uint32_t moreReserved[8];
};

} // namespace

SSLexDfa::SSLexDfa(SSByteSpan& rest)
{
    const auto header = recordAt<DfaHeader>(rest);
    requireSound(header.length >= sizeof header && header.stateCount > 0);
    image_ = SSImage(takeBytes(rest, header.length));
    records_ = image_.array<SSLexAcceptRecord>(header.acceptRecordsAt, header.stateCount);
    ranges_.reserve(header.stateCount);
    for (const uint32_t offset : image_.array<uint32_t>(header.stateOffsetsAt, header.stateCount))
        ranges_.push_back(readRanges(offset));
    if (header.stateCount <= kNoRow)
        indexBytes();
}

std::span<const SSLexDfa::Range> SSLexDfa::readRanges(uint32_t offset) const
{
    const auto count = recordAt<uint32_t>(image_.bytes(), offset);
    const auto ranges = image_.array<Range>(offset + sizeof count, count);
    uint64_t lowestFree = 0;
    for (const Range& range : ranges) {
        requireSound(lowestFree <= range.low && range.low <= range.high);
        requireSound(range.next < records_.size() || range.next == kNoState);
        lowestFree = uint64_t{range.high} + 1;
    }
    return ranges;
}

void SSLexDfa::indexBytes()
{
    byteRows_.reserve(ranges_.size());
    for (const auto& ranges : ranges_) {
        ByteRow row;
        row.fill(kNoRow);
        for (const Range& range : ranges) {
            const size_t end = std::min(size_t{range.high} + 1, row.size());
            for (size_t byte = range.low; byte < end; ++byte)
                row[byte] = static_cast<uint16_t>(range.next);
        }
        byteRows_.push_back(row);
    }
}

bool SSLexDfa::next(uint32_t& state, uint32_t character) const
{
    const auto ranges = ranges_[state];
    const auto range = std::ranges::lower_bound(ranges, character, {}, &Range::high);
    state = range != ranges.end() && range->low <= character ? range->next : kNoState;
    return state != kNoState;
}
