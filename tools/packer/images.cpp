#include "tools/packer/images.h"

#include "tools/packer/format.h"

namespace packer {
namespace {

uint32_t bytes(const Image& image)
{
    return image.size() * sizeof(uint32_t);
}
void append(Image& image, const Image& more)
{
    for (const uint32_t word : more)
        image.push_back(word);
}

Image dfaImage(const Dfa& dfa)
{
    Image accepts;
    for (const DfaState& state : dfa)
        append(accepts, {state.accept.token, state.accept.list, state.accept.flags, 0, 0, 0, 0});
    const uint32_t offsetsAt = 88 + bytes(accepts);
    const uint32_t listsAt = offsetsAt + 4 * dfa.size();
    Image offsets, lists;
    for (const DfaState& state : dfa) {
        offsets.push_back(listsAt + bytes(lists));
        lists.push_back(state.ranges.size());
        for (const Range& range : state.ranges)
            append(lists, {range.low, range.high, range.next});
    }
    const uint32_t length = listsAt + bytes(lists);
    Image image{kLexMagic, length};
    image.resize(10);
    append(image, {uint32_t(dfa.size()), length, offsetsAt, 88});
    image.resize(22);
    append(image, accepts);
    append(image, offsets);
    append(image, lists);
    return image;
}

} // namespace

Image lexerImage(const std::vector<Dfa>& lists)
{
    Image image{uint32_t(lists.size()), kLexMagic};
    image.resize(9);
    for (const Dfa& dfa : lists)
        append(image, dfaImage(dfa));
    return image;
}

Image parserImage(const std::vector<Production>& productions,
                  const std::vector<ParserState>& states)
{
    const uint32_t productionsAt = 20 + 4 * states.size();
    const uint32_t statesAt = productionsAt + 8 * productions.size();
    Image image{kYaccMagic, uint32_t(productions.size()), uint32_t(states.size()), statesAt,
                productionsAt};
    Image records;
    for (const ParserState& state : states) {
        image.push_back(statesAt + bytes(records));
        append(records, {0, uint32_t(state.gotos.size()), uint32_t(state.actions.size())});
        for (const auto* entries : {&state.actions, &state.gotos})
            for (const Entry& entry : *entries)
                append(records, {entry.target, entry.symbol});
    }
    for (const Production& production : productions)
        append(image, {production.length, production.leftSide});
    append(image, records);
    return image;
}

} // namespace packer
