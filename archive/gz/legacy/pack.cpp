// Pack: the length of the data, a Huffman tree, then the code of each byte and an end code.
//
// The tree is given as the number of leaves on each level and their bytes. On every level the
// inner nodes have the low codes and the leaves the high ones. The very last leaf is the end code.

#include "archive/gz/legacy/decoders.h"

#include "archive/gz/legacy/msb_reader.h"
#include "archive/gz/output_window.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kLengthBits = 32;
constexpr unsigned kMaxDepth = 25;
constexpr unsigned kMaxShortcutBits = 12;
constexpr unsigned kMaxBytes = 256;

// The deepest level has two leaves at least, which its stored count leaves out to fit in a byte.
constexpr unsigned kUncountedLeaves = 2;

class PackTree {
public:
    // Reads the tree from the input.
    PackTree();

    // Nothing for the end code.
    std::optional<uint8_t> takeByte(MsbReader& input) const;

private:
    struct Level {
        unsigned innerNodes;
        unsigned firstLeaf; // counting from the top of the tree
    };

    struct Leaf {
        uint16_t number;
        uint8_t depth;
    };

    unsigned readLevels();
    Leaf walk(uint32_t bits) const;

    unsigned depth_;
    std::array<Level, kMaxDepth + 1> levels_{};
    std::array<uint8_t, kMaxBytes> bytes_{};
    unsigned endLeaf_ = 0;
    unsigned shortcutBits_;
    std::array<Leaf, 1 << kMaxShortcutBits> shortcuts_{}; // right for codes of up to shortcutBits_
};

PackTree::PackTree() : depth_(gzTakeByte()), shortcutBits_(std::min(depth_, kMaxShortcutBits))
{
    if (depth_ > kMaxDepth)
        gzError("invalid compressed data -- Huffman code > 32 bits");
    endLeaf_ = readLevels() - 1;
    std::generate_n(bytes_.begin(), endLeaf_, gzTakeByte);

    for (uint32_t prefix = 0; prefix < 1u << shortcutBits_; ++prefix)
        shortcuts_[prefix] = walk(prefix << (depth_ - shortcutBits_));
}

// Returns the number of leaves. Only a full tree passes, so that every walk ends at a leaf.
unsigned PackTree::readLevels()
{
    unsigned innerNodes = 1;
    unsigned total = 0;
    for (unsigned depth = 1; depth <= depth_; ++depth) {
        const unsigned leaves = gzTakeByte() + (depth == depth_ ? kUncountedLeaves : 0);
        if (leaves > 2 * innerNodes || total + leaves > kMaxBytes + 1)
            gzError("too many leaves in Huffman tree");
        innerNodes = 2 * innerNodes - leaves;
        levels_[depth] = {innerNodes, total};
        total += leaves;
    }
    if (innerNodes != 0)
        gzError("too few leaves in Huffman tree");
    return total;
}

// `bits` are as many as the tree is deep.
PackTree::Leaf PackTree::walk(uint32_t bits) const
{
    for (uint8_t depth = 1;; ++depth) {
        const unsigned code = bits >> (depth_ - depth);
        if (const Level& level = levels_[depth]; code >= level.innerNodes)
            return {static_cast<uint16_t>(level.firstLeaf + code - level.innerNodes), depth};
    }
}

std::optional<uint8_t> PackTree::takeByte(MsbReader& input) const
{
    const uint32_t bits = input.peek(depth_);
    Leaf leaf = shortcuts_[bits >> (depth_ - shortcutBits_)];
    if (leaf.depth > shortcutBits_)
        leaf = walk(bits);
    input.drop(leaf.depth);
    return leaf.number == endLeaf_ ? std::nullopt : std::optional(bytes_[leaf.number]);
}

} // namespace

GzStatus gzDecodePack(int input, int output)
{
    gzUseDescriptors(input, output);
    MsbReader bits;
    const uint32_t length = bits.take(kLengthBits);
    const PackTree tree;

    OutputWindow window;
    while (const std::optional<uint8_t> byte = tree.takeByte(bits))
        window.put(*byte);
    bits.finish();
    window.finish();

    if (length != static_cast<uint32_t>(gzState.bytesOut))
        gzError("invalid compressed data--length error");
    return GzStatus::Ok;
}
