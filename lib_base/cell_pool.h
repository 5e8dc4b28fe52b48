// A source of millions of small objects of one size: tokens, lexemes, parser stack elements.
//
// Cells are cut from slabs and recycled through a free list. Each thread has its own pool, so a
// cell must be released on the thread that allocated it. The slabs go back to the process when
// the last cell does, which leaves nothing behind between two runs.

#pragma once

#include "lib_base/memory.h"

#include <algorithm>
#include <cstring>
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
    static void* allocate() { return local().allocateHere(); }
    static void release(void* cell) { local().releaseHere(cell); }

    // The thread's pool, for a caller that takes or gives many cells: each lookup of it is a call
    // into the dynamic linker, and this one is the last. The pool must not leave the thread.
    static CellPool& forThisThread() { return local(); }

    // allocate() and release(), from the pool that forThisThread() gave.
    void* allocateHere()
    {
        if constexpr (kBypassed)
            return memAlloc(CellSize, MemCategory::General);
        return take();
    }

    void releaseHere(void* cell)
    {
        if constexpr (kBypassed)
            return memFree(cell, MemCategory::General);
        give(static_cast<Cell*>(cell));
    }

private:
    // The sanitizer must see every object come and go.
#ifdef KORMIX_ADDRESS_SANITIZER
    static constexpr bool kBypassed = true;
#else
    static constexpr bool kBypassed = false;
#endif
    // A pool that has outgrown one huge page goes on in huge pages: a large source otherwise spends
    // as long on page faults as on its work.
    static constexpr size_t kSmallSlabBytes = 32 * 1024;
    static constexpr size_t kCellsInSmallSlabs = kHugePageBytes / CellSize;

    union Cell {
        Cell* next;
        std::byte room[CellSize];
    };

    void* take()
    {
        if (!free_ && unused_ == slabEnd_ && !addSlab())
            return nullptr;
        ++inUse_;
        return free_ ? std::exchange(free_, free_->next) : unused_++;
    }

    void give(Cell* cell)
    {
        cell->next = std::exchange(free_, cell);
        if (--inUse_ == 0)
            dropSlabs();
    }

    [[gnu::noinline]] bool addSlab()
    {
        const bool huge = inUse_ >= kCellsInSmallSlabs;
        auto* slab = static_cast<Cell*>(huge ? hugePageAlloc()
                                             : memAlloc(kSmallSlabBytes, MemCategory::General));
        if (!slab)
            return false;
        slab->next = std::exchange(slabs_, slab);
        unused_ = slab + 1;
        slabEnd_ = slab + (huge ? kHugePageBytes : kSmallSlabBytes) / sizeof(Cell);
        return true;
    }

    [[gnu::noinline]] void dropSlabs()
    {
        while (slabs_)
            memFree(std::exchange(slabs_, slabs_->next), MemCategory::General);
        free_ = unused_ = slabEnd_ = nullptr;
    }

    static thread_local constinit CellPool local_;

    // The thread's pool. The compiler takes the lookup of its address for cheap, and repeats it for
    // each field that it reads or writes, but each is a call into the dynamic linker. An address
    // that it cannot see through it keeps in a register instead.
    static CellPool& local()
    {
        CellPool* pool = &local_;
        asm("" : "+r"(pool));
        return *pool;
    }

    Cell* free_ = nullptr;
    Cell* slabs_ = nullptr;  // chained through their first cells
    Cell* unused_ = nullptr; // what is left of the newest slab
    Cell* slabEnd_ = nullptr;
    size_t inUse_ = 0;
};

template <size_t CellSize>
thread_local constinit CellPool<CellSize> CellPool<CellSize>::local_;

template <typename T>
using CellPoolOf = CellPool<sizeof(T)>;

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

    // `new (pool) T`, and its pair below, take and give the cells of a pool that the caller has
    // looked up once for many objects, with CellPoolOf<T>::forThisThread().
    template <size_t CellSize>
    static void* operator new(size_t size, CellPool<CellSize>& pool)
    {
        static_assert(CellSize == sizeof(T));
        void* cell = pool.allocateHere();
        if (!cell)
            failAllocation(static_cast<long long>(size));
        return cell;
    }

    template <size_t CellSize>
    static void operator delete(void* cell, CellPool<CellSize>& pool)
    {
        pool.releaseHere(cell);
    }

    template <size_t CellSize>
    static void destroy(T* object, CellPool<CellSize>& pool)
    {
        static_assert(CellSize == sizeof(T));
        object->~T();
        pool.releaseHere(object);
    }
};

// An ArrayStorage for a type whose arrays are many and short: those that fit take a cell.
template <size_t CellSize>
struct PooledArrayStorage {
    static void* resize(void* storage, size_t oldBytes, size_t bytes)
    {
        const bool fits = bytes <= CellSize;
        if (storage && fits == (oldBytes <= CellSize))
            return fits ? storage : arrayRealloc(storage, bytes);

        void* moved = fits ? CellPool<CellSize>::allocate() : arrayAlloc(bytes);
        if (moved && storage) {
            std::memcpy(moved, storage, std::min(oldBytes, bytes));
            release(storage, oldBytes);
        }
        return moved;
    }

    static void release(void* storage, size_t bytes)
    {
        if (bytes <= CellSize)
            CellPool<CellSize>::release(storage);
        else
            arrayFree(storage);
    }
};
