#include "precomp/text_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using precomp::TextCache;

// More words of one length than the cache has slots, each one byte away from the next, so many
// land on a taken slot and must tell a neighbour apart by the byte that differs, wherever it is.
TEST(TextCache, WordsThatShareASlotKeepTheirOwnText)
{
    for (const size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 24, 40}) {
        TextCache cache;
        const std::string base(length, 'a');
        for (int round = 0; round < 2; ++round) {
            for (size_t at = 0; at < length; ++at) {
                for (int byte = 0; byte < 256; ++byte) {
                    std::string word = base;
                    word[at] = static_cast<char>(byte);
                    ASSERT_EQ(cache.share(word).view(), word) << "length " << length;
                }
            }
        }
    }
}

TEST(TextCache, AnEqualWordSharesTheBlock)
{
    TextCache cache;
    const tStrRef* first = cache.share("Length").Ref();
    EXPECT_EQ(cache.share(std::string("Length")).Ref(), first);
    EXPECT_TRUE(cache.share("").IsEmpty());
}

// Names that differ in their last character alone, as numbered ones do, must not take turns in
// one slot: each would cost a new block every time it is read.
TEST(TextCache, NamesThatDifferAtTheEndKeepTheirBlocks)
{
    for (const std::string stem : {"nIndex", "cCustomer", "aItemsOfOrder"}) {
        TextCache cache;
        std::vector<tString> held; // a block given up could come back at the same address
        for (char last = '0'; last <= '9'; ++last)
            held.push_back(cache.share(stem + last));
        for (char last = '0'; last <= '9'; ++last)
            EXPECT_EQ(cache.share(stem + last).Ref(), held[last - '0'].Ref()) << stem + last;
    }
}

// Operators and single blanks are most of what a source holds. However many other words come
// between, a word of one character is never given a new block.
TEST(TextCache, AWordOfOneCharacterKeepsItsBlock)
{
    TextCache cache;
    std::vector<tString> held;
    for (int byte = 0; byte < 256; ++byte)
        held.push_back(cache.share(std::string(1, static_cast<char>(byte))));
    for (int word = 0; word < 100'000; ++word)
        cache.share("w" + std::to_string(word));
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(cache.share(std::string(1, static_cast<char>(byte))).Ref(), held[byte].Ref())
            << byte;
}
