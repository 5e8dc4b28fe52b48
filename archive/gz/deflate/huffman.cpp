// Huffman's method: join the two lightest trees until one is left. A symbol's depth in that tree is
// the length of its code.

#include "archive/gz/deflate/huffman.h"

#include <numeric>
#include <ranges>
#include <tuple>

namespace {

class Forest {
public:
    explicit Forest(std::span<const uint32_t> frequencies);

    void joinAll();
    void gzGenBitLengths(unsigned maxLength, std::span<uint8_t> lengths) const;

private:
    static constexpr size_t kMaxNodes = 2 * HuffmanCode::kCapacity;

    // The symbols come first, then the joints.
    struct Node {
        uint32_t weight;
        uint8_t height;
        uint16_t parent;
    };

    void plant(unsigned symbol, uint32_t weight);
    bool goesFirst(unsigned a, unsigned b) const;
    void siftDown(unsigned slot);
    unsigned retireLightest();
    std::span<const uint16_t> retired() const { return {retired_.data(), retiredCount_}; }
    bool isSymbol(unsigned node) const { return node < symbolCount_; }

    unsigned symbolCount_;
    std::array<Node, kMaxNodes> nodes_{};
    std::array<uint16_t, HuffmanCode::kCapacity> heap_{}; // the roots, the lightest in front
    unsigned heapSize_ = 0;
    std::array<uint16_t, kMaxNodes> retired_{}; // the nodes that have a parent, lightest first
    unsigned retiredCount_ = 0;
};

Forest::Forest(std::span<const uint32_t> frequencies) : symbolCount_(frequencies.size())
{
    for (unsigned symbol = 0; symbol < symbolCount_; ++symbol) {
        if (frequencies[symbol] != 0)
            plant(symbol, frequencies[symbol]);
    }
    // A complete code has two members at least. Low symbols are the cheapest to describe.
    if (heapSize_ == 0)
        plant(0, 1);
    if (heapSize_ == 1)
        plant(heap_[0] < 2 ? heap_[0] + 1 : 0, 1);

    for (unsigned slot = heapSize_ / 2; slot > 0; --slot)
        siftDown(slot - 1);
}

void Forest::plant(unsigned symbol, uint32_t weight)
{
    nodes_[symbol].weight = weight;
    heap_[heapSize_++] = symbol;
}

// Of equal weights the lower tree goes first, which keeps the longest code short.
bool Forest::goesFirst(unsigned a, unsigned b) const
{
    return std::tie(nodes_[a].weight, nodes_[a].height) <=
           std::tie(nodes_[b].weight, nodes_[b].height);
}

// Not the standard heap: how ties fall decides the output, which must not vary with the compiler.
void Forest::siftDown(unsigned slot)
{
    for (unsigned child; (child = 2 * slot + 1) < heapSize_; slot = child) {
        if (child + 1 < heapSize_ && goesFirst(heap_[child + 1], heap_[child]))
            ++child;
        if (goesFirst(heap_[slot], heap_[child]))
            return;
        std::swap(heap_[slot], heap_[child]);
    }
}

// The caller fills the front of the heap again.
unsigned Forest::retireLightest()
{
    return retired_[retiredCount_++] = heap_[0];
}

void Forest::joinAll()
{
    for (unsigned joint = symbolCount_; heapSize_ > 1; ++joint) {
        Node& first = nodes_[retireLightest()];
        heap_[0] = heap_[--heapSize_];
        siftDown(0);

        Node& second = nodes_[retireLightest()];
        first.parent = second.parent = joint;
        nodes_[joint].weight = first.weight + second.weight;
        nodes_[joint].height = std::max(first.height, second.height) + 1;
        heap_[0] = joint;
        siftDown(0);
    }
}

// Cutting codes down to `maxLength` has made more of that length than can exist. Each step makes
// room for one, by hanging it beside a shorter code that moves down a level.
void makeRoom(CodesPerLength& counts, unsigned maxLength, unsigned steps)
{
    for (; steps > 0; --steps) {
        unsigned length = maxLength - 1;
        while (counts[length] == 0)
            --length;
        counts[length] -= 1;
        counts[length + 1] += 2;
        counts[maxLength] -= 1;
    }
}

void Forest::gzGenBitLengths(unsigned maxLength, std::span<uint8_t> lengths) const
{
    std::array<uint8_t, kMaxNodes> depths{};
    unsigned tooDeep = 0;
    for (const unsigned node : retired() | std::views::reverse) {
        depths[node] = depths[nodes_[node].parent] + 1;
        tooDeep += depths[node] > maxLength;
        if (isSymbol(node))
            lengths[node] = std::min<unsigned>(depths[node], maxLength);
    }
    if (tooDeep == 0)
        return;

    CodesPerLength counts = countCodes(lengths);
    makeRoom(counts, maxLength, tooDeep / 2);

    // The rarest symbols get the longest codes.
    unsigned length = maxLength;
    for (const unsigned node : retired()) {
        if (!isSymbol(node))
            continue;
        while (counts[length] == 0)
            --length;
        --counts[length];
        lengths[node] = length;
    }
}

} // namespace

CodeLengths HuffmanCode::usedLengths() const
{
    size_t count = lengths.size();
    while (count > 0 && lengths[count - 1] == 0)
        --count;
    return {lengths.data(), count};
}

uint64_t HuffmanCode::cost(std::span<const uint32_t> frequencies) const
{
    return std::inner_product(frequencies.begin(), frequencies.end(), lengths.begin(), uint64_t{0});
}

HuffmanCode gzBuildTree(std::span<const uint32_t> frequencies, unsigned maxLength)
{
    Forest forest(frequencies);
    forest.joinAll();

    HuffmanCode code;
    forest.gzGenBitLengths(maxLength, code.lengths);
    gzGenCodes(code.usedLengths(), code.codes);
    return code;
}
