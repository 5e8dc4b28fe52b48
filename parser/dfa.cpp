/*
 * Takes an automaton out of its binary image once, checks it, and then answers steps from it. The
 * constructor cuts the image off the caller's span, takes the accept records and range lists from
 * it as spans, and proves every range and target sound. Only then does it build the byte matrix,
 * which relies on those checks. next() uses the range lists and so works for characters beyond a
 * byte and for automata too large for the matrix.
 */
#include "parser/dfa.h"

#include <array>

SSLexDfa::SSLexDfa(SSByteSpan& rest)
{
    const auto header = recordAt<SSLexDfaHeader>(rest);
    requireSound(header.length >= sizeof header && header.stateCount > 0);
    image_ = SSImage(takeBytes(rest, header.length));
    records_ = image_.array<SSLexAcceptRecord>(header.acceptRecordsAt, header.stateCount);
    ranges_.reserve(header.stateCount);
    for (const uint32_t offset : image_.array<uint32_t>(header.stateOffsetsAt, header.stateCount))
        ranges_.push_back(readRanges(offset));
    // Must come before indexBytes(), which cuts each target to 16 bits: an unchecked target of
    // 0x10005 would turn into state 5.
    checkRanges();
    if (header.stateCount <= kMostIndexedStates)
        indexBytes();
}

std::span<const SSLexTransition> SSLexDfa::readRanges(uint32_t offset) const
{
    const auto count = recordAt<uint32_t>(image_.bytes(), offset);
    return image_.array<SSLexTransition>(offset + sizeof count, count);
}

// A range is sound by itself and by the one after it, so one that many states share is checked
// once.
void SSLexDfa::checkRanges() const
{
    const auto listOf = [&](size_t state) { return ranges_[state]; };
    SSListedRecords<SSLexTransition>::visit(
        image_.bytes(), ranges_.size(), listOf,
        [&](const SSLexTransition& range, const SSLexTransition* next) {
            // Neighbours may touch but not overlap: 10-20 may be followed by 21-30, but not by
            // 20-30. The search in next() needs this order.
            requireSound(range.low <= range.high && (!next || range.high < next->low));
            requireSound(range.next < records_.size() || range.next == kNoState);
        });
}

void SSLexDfa::indexBytes()
{
    byteCells_.reserve(ranges_.size() << kRowShift);
    for (const auto& ranges : ranges_) {
        std::array<uint16_t, size_t{1} << kRowShift> row;
        row.fill(kNoRow);
        // The ranges ascend, and those past the bytes would only take time for each state.
        for (const SSLexTransition& range : ranges) {
            if (range.low >= row.size())
                break;
            // A range that runs past the bytes is clipped: 200-1000 fills the cells 200 to 255.
            const size_t end = std::min(size_t{range.high} + 1, row.size());
            for (size_t byte = range.low; byte < end; ++byte)
                row[byte] = static_cast<uint16_t>(range.next);
        }
        // A newline that leads to state 5 is stored as 0x8005.
        if (row['\n'] != kNoRow)
            row['\n'] |= kLineEnd;
        byteCells_.insert(byteCells_.end(), row.begin(), row.end());
    }
}

bool SSLexDfa::next(uint32_t& state, uint32_t character) const
{
    const auto ranges = ranges_[state];
    // The first range whose `high` reaches the character is the only one that can hold it. With
    // 48-57 and 65-90, the character 60 finds 65-90, whose `low` is above it, so there is no
    // transition.
    const auto range = std::ranges::lower_bound(ranges, character, {}, &SSLexTransition::high);
    state = range != ranges.end() && range->low <= character ? range->next : kNoState;
    return state != kNoState;
}
