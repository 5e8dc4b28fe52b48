#include "lib_base/cell_pool.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Triple final : Pooled<Triple> {
    explicit Triple(size_t value) : values{value, value, value} {}
    size_t values[3];
};

size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace

TEST(CellPool, LiveCellsNeverOverlapAndTheLastOneTakesTheSlabsWithIt)
{
    std::vector<std::unique_ptr<Triple>> cells(200'000); // enough to reach the huge slabs
    const size_t heapBefore = heapInUse();
    for (const size_t stride : {1, 3}) {
        for (size_t i = 0; i < cells.size(); i += stride)
            cells[i] = std::make_unique<Triple>(i);
    }
    for (size_t i = 0; i < cells.size(); ++i)
        ASSERT_TRUE(cells[i]->values[0] == i && cells[i]->values[2] == i) << i;

    cells.clear();
    EXPECT_EQ(heapInUse(), heapBefore);
}

// A pool looked up once is the one that `new` and `delete` use: cells go back either way, also
// from a constructor that throws, and the last one takes the slabs with it.
TEST(CellPool, APoolLookedUpOnceIsTheThreadsOwn)
{
    struct Refusing final : Pooled<Refusing> {
        Refusing() { throw std::runtime_error("refused"); }
        size_t value = 0;
    };

    // The first exception sets up what unwinding needs, which stays.
    EXPECT_THROW(throw std::runtime_error("first"), std::runtime_error);
    const size_t heapBefore = heapInUse();
    auto& triples = CellPoolOf<Triple>::forThisThread();
    std::unique_ptr<Triple> fromPool(new (triples) Triple(1));
    Triple::destroy(new Triple(2), triples);
    EXPECT_EQ(fromPool->values[2], 1U);
    EXPECT_THROW(new (CellPoolOf<Refusing>::forThisThread()) Refusing, std::runtime_error);
    fromPool.reset();
    EXPECT_EQ(heapInUse(), heapBefore);
}
