// A pool of elements of one size, chosen at run time. Memory goes back when the pool dies.

#pragma once

#include "parser/allocation.h"

class SSBlockPool {
public:
    SSBlockPool(uint32_t elementSize, uint32_t elementsPerBlock);

    // Uninitialised room for one element, aligned for a pointer.
    void* allocate();
    void release(void* element);

private:
    struct FreeElement {
        FreeElement* next;
    };

    void addBlock();

    FreeElement* freeList_ = nullptr;
    size_t elementsPerBlock_;
    size_t elementSize_;
    SSVector<SSBytes> blocks_;
};
