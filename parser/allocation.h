// The runtime's memory. However it is taken, running out of it throws SSExceptionOutOfStorage.

#pragma once

#include "lib_base/cell_pool.h"
#include "lib_base/memory.h"
#include "parser/exception.h"

#include <algorithm>
#include <new>
#include <vector>

// Never null.
inline void* ssAllocate(size_t size)
{
    void* block = memAlloc(std::max<size_t>(size, 1), MemCategory::Parser);
    if (!block)
        throwOutOfStorage();
    return block;
}

inline void ssFree(void* block)
{
    memFree(block, MemCategory::Parser);
}

[[noreturn]] inline void ssNewHandler()
{
    throwOutOfStorage();
}

// Makes every failing `new` of the process throw SSExceptionOutOfStorage.
inline void ssInstallNewHandler()
{
    std::set_new_handler(ssNewHandler);
}

struct SSFree {
    void operator()(void* block) const { ssFree(block); }
};

using SSBytes = std::unique_ptr<char[], SSFree>;

inline SSBytes allocateBytes(size_t size)
{
    return SSBytes(static_cast<char*>(ssAllocate(size)));
}

template <typename T>
struct SSAllocator {
    using value_type = T;

    SSAllocator() = default;
    template <typename Other>
    SSAllocator(const SSAllocator<Other>&)
    {
    }

    T* allocate(size_t count) { return static_cast<T*>(ssAllocate(count * sizeof(T))); }
    void deallocate(T* items, size_t) { ssFree(items); }
    bool operator==(const SSAllocator&) const = default;
};

template <typename T>
using SSVector = std::vector<T, SSAllocator<T>>;

// A base whose descendants live in the thread's cell pool, as long as they fit a cell.
struct SSPooled {
    static constexpr size_t kCellSize = 128;

    static void* operator new(size_t size)
    {
        if (size > kCellSize)
            return ssAllocate(size);
        void* cell = CellPool<kCellSize>::allocate();
        if (!cell)
            throwOutOfStorage();
        return cell;
    }

    static void operator delete(void* object, size_t size)
    {
        if (size > kCellSize)
            return ssFree(object);
        CellPool<kCellSize>::release(object);
    }
};
