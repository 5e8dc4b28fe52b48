/*
 * Checks the parser's containers at their limits: the stack, the set and the pool of small blocks.
 * They are made tiny so that a second or third element already forces growth or an error.
 */
#include "parser/lifo.h"

#include "parser/block_pool.h"
#include "parser/set_array.h"
#include "tests/parser/fixtures.h"

#include <gtest/gtest.h>

#include <set>

TEST(Lifo, GrowsByItsIncrementOrIsFull)
{
    // An increment of 0 forbids growth, so the second push fails and leaves the first element in
    // place.
    SSLifo<int> fixed(1, 0);
    EXPECT_RAISES(fixed.top(), 9);
    EXPECT_RAISES(fixed.pop(), 10);
    fixed.push(1);
    EXPECT_RAISES(fixed.push(2), 8);
    EXPECT_RAISES(fixed.elementAt(1), 11);
    EXPECT_EQ(*fixed.top(), 1);

    SSLifo<int> growing(1, 64);
    growing.push(1);
    growing.push(2);
    EXPECT_EQ(growing.capacity(), 65U);
    // Positions count down from the top, which is 0.
    EXPECT_EQ(*growing.elementAt(1), 1);
}

// The slots above the top hold no reference, however the stack has grown or its top gone.
TEST(Lifo, LetsGoOfWhatLeavesIt)
{
    const SSRef<SSYaccStackElement> element = new SSYaccStackElement;
    SSLifo<SSRef<SSYaccStackElement>> stack(1, 1);
    for (int pushes = 0; pushes < 3; ++pushes)
        stack.push(element);
    // One reference is held here and three by the stack.
    EXPECT_EQ(element->refCount(), 4);
    stack.pop();
    EXPECT_EQ(element->refCount(), 3);
    // Taking the top moves its reference out, so the count stays the same until it is dropped.
    SSRef<SSYaccStackElement> top = stack.takeTop();
    EXPECT_EQ(element->refCount(), 3);
    top = nullptr;
    EXPECT_EQ(element->refCount(), 2);
    stack.clear();
    EXPECT_EQ(element->refCount(), 1);
    EXPECT_EQ(stack.count(), 0U);
}

TEST(SetArray, OnlyANewValueNeedsRoom)
{
    SSSetArray<uint32_t> set(1, 0);
    set.add(5);
    // The full set takes 5 again because it is already there.
    EXPECT_TRUE(set.add(5));
    EXPECT_RAISES(set.add(6), 23);
}

TEST(BlockPool, AddsBlocksAndReusesWhatCameBack)
{
    SSBlockPool pool(3, 2);
    std::set<void*> elements;
    // Two elements to a block make five need three blocks. Filling all 3 bytes of each would
    // disturb a pool that kept its own data in elements it has handed out.
    for (int i = 0; i < 5; ++i)
        elements.insert(std::memset(pool.allocate(), 0xFF, 3));
    EXPECT_EQ(elements.size(), 5U);
    pool.release(*elements.begin());
    EXPECT_EQ(pool.allocate(), *elements.begin());
}
