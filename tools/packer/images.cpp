#include "tools/packer/images.h"

#include "tools/packer/format.h"

namespace packer {
namespace {

constexpr uint32_t kWordSize = sizeof(uint32_t);

// A state record never straddles a multiple of this.
constexpr uint32_t kSegmentSize = 65536;

uint32_t countOf(const auto& items)
{
    return items.size();
}

uint32_t sizeOf(const Image& image)
{
    return countOf(image) * kWordSize;
}

void append(Image& image, const Image& more)
{
    for (const uint32_t word : more)
        image.push_back(word);
}

// Adds zeros, which is what reserved fields hold, until the image is `size` bytes long.
void padTo(Image& image, uint32_t size)
{
    append(image, Image((size - sizeOf(image)) / kWordSize));
}

Image acceptRecord(const Accept& accept)
{
    Image record{accept.token, accept.list, accept.flags};
    padTo(record, kAcceptRecordSize);
    return record;
}

Image dfaImage(const Dfa& dfa)
{
    const uint32_t offsetsAt = kDfaHeaderSize + countOf(dfa) * kAcceptRecordSize;
    const uint32_t transitionsAt = offsetsAt + countOf(dfa) * kWordSize;
    Image accepts;
    Image offsets;
    Image transitions;
    for (const DfaState& state : dfa) {
        append(accepts, acceptRecord(state.accept));
        offsets.push_back(transitionsAt + sizeOf(transitions));
        transitions.push_back(countOf(state.ranges));
        for (const Range& range : state.ranges)
            append(transitions, {range.low, range.high, range.next});
    }

    const uint32_t length = transitionsAt + sizeOf(transitions);
    Image image{kLexMagic, length};
    padTo(image, kDfaStateCountAt);
    append(image, {countOf(dfa), length, offsetsAt, kDfaHeaderSize});
    padTo(image, kDfaHeaderSize);
    append(image, accepts);
    append(image, offsets);
    append(image, transitions);
    return image;
}

Image stateRecord(const ParserState& state)
{
    constexpr uint32_t kNoFlags = 0;
    Image record{kNoFlags, countOf(state.gotos), countOf(state.actions)};
    for (const Entry& action : state.actions)
        append(record, {action.target, action.symbol});
    for (const Entry& jump : state.gotos)
        append(record, {jump.target, jump.symbol});
    return record;
}

} // namespace

Image lexerImage(const std::vector<Dfa>& lists)
{
    Image image{countOf(lists), kLexMagic};
    padTo(image, kLexHeaderSize);
    for (const Dfa& dfa : lists)
        append(image, dfaImage(dfa));
    return image;
}

Image parserImage(const std::vector<Production>& productions,
                  const std::vector<ParserState>& states)
{
    Image productionTable;
    for (const Production& production : productions)
        append(productionTable, {production.length, production.leftSide});

    // The production count shares its word with the count of look-ahead DFAs, which is 0.
    const uint32_t productionsAt = kYaccHeaderSize + countOf(states) * kWordSize;
    Image image{kYaccMagic, countOf(productions), countOf(states),
                productionsAt + sizeOf(productionTable), productionsAt};
    padTo(image, productionsAt);
    append(image, productionTable);

    uint32_t offsetSlot = kYaccHeaderSize / kWordSize;
    for (const ParserState& state : states) {
        const Image record = stateRecord(state);
        const uint32_t room = kSegmentSize - sizeOf(image) % kSegmentSize;
        if (sizeOf(record) > room)
            padTo(image, sizeOf(image) + room);
        image[offsetSlot++] = sizeOf(image);
        append(image, record);
    }
    return image;
}

} // namespace packer
