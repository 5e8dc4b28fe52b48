// Where rules and their markers live. Every run builds the rules of its headers object by object
// and frees them all at its end, thousands each time, and a pool's cell costs a fraction of malloc
// and free. Each family of classes takes cells of one size, which fits its largest member: the
// rules one, the markers three (marker.cpp).

#pragma once

#include "lib_base/cell_pool.h"

namespace precomp {

template <size_t CellSize>
struct RuleCells {
    // An object of `size` bytes that does not fit is the allocation-failure assertion.
    static void* take(size_t size)
    {
        void* cell = size <= CellSize ? CellPool<CellSize>::allocate() : nullptr;
        if (!cell)
            failAllocation(static_cast<long long>(size));
        return cell;
    }

    static void give(void* cell) { CellPool<CellSize>::release(cell); }
};

} // namespace precomp
