// A source of millions of small objects of one size: tokens, lexemes, parser stack elements.
//
// Cells are cut from slabs and recycled through a free list. Each thread has its own pool, so a
// cell must be released on the thread that allocated it. The slabs go back to the process when
// the last cell does, which leaves nothing behind between two runs.

#pragma once

#include "lib_base/memory.h"

#include <new>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORMIX_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define KORMIX_ADDRESS_SANITIZER
#endif

template <size_t CellSize>
class CellPool {
public:
    // Uninitialised room for `CellSize` bytes, aligned for a pointer; null when memory is out.
    static void* allocate()
    {
        if constexpr (kBypassed)
            return memAlloc(CellSize, MemCategory::General);
        return local_.take();
    }

    static void release(void* cell)
    {
        if constexpr (kBypassed)
            return memFree(cell, MemCategory::General);
        local_.give(static_cast<Cell*>(cell));
    }

private:
    // The sanitizer must see every object come and go.
#ifdef KORMIX_ADDRESS_SANITIZER
    static constexpr bool kBypassed = true;
#else
    static constexpr bool kBypassed = false;
#endif
    static constexpr size_t kSlabBytes = 32 * 1024;

    union Cell {
        Cell* nextFree;
        std::byte room[CellSize];
    };

    struct Slab {
        Slab* previous;
        Cell cells[kSlabBytes / sizeof(Cell)];
    };

    void* take()
    {
        if (!free_ && !addSlab())
            return nullptr;
        ++inUse_;
        return std::exchange(free_, free_->nextFree);
    }

    void give(Cell* cell)
    {
        cell->nextFree = std::exchange(free_, cell);
        if (--inUse_ == 0)
            dropSlabs();
    }

    [[gnu::noinline]] bool addSlab()
    {
        auto* slab = static_cast<Slab*>(memAlloc(sizeof(Slab), MemCategory::General));
        if (!slab)
            return false;
        slab->previous = std::exchange(slabs_, slab);
        for (size_t i = kSlabBytes / sizeof(Cell); i-- > 0;)
            slab->cells[i].nextFree = std::exchange(free_, &slab->cells[i]);
        return true;
    }

    [[gnu::noinline]] void dropSlabs()
    {
        while (slabs_)
            memFree(std::exchange(slabs_, slabs_->previous), MemCategory::General);
        free_ = nullptr;
    }

    static thread_local constinit CellPool local_;

    Cell* free_ = nullptr;
    Slab* slabs_ = nullptr;
    size_t inUse_ = 0;
};

template <size_t CellSize>
thread_local constinit CellPool<CellSize> CellPool<CellSize>::local_;

// Derive a final class T from Pooled<T>, and `new T` takes a cell. Running out of memory is the
// allocation-failure assertion.
template <typename T>
struct Pooled {
    static void* operator new(size_t size)
    {
        void* cell = CellPool<sizeof(T)>::allocate();
        if (!cell)
            failAllocation(static_cast<long long>(size));
        return cell;
    }

    static void operator delete(void* cell) { CellPool<sizeof(T)>::release(cell); }
};
