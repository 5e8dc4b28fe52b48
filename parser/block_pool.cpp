#include "parser/block_pool.h"

namespace {

// A free element holds a pointer, so it must be big enough and aligned for one.
size_t inWholePointers(size_t size)
{
    return std::max<size_t>((size + sizeof(void*) - 1) / sizeof(void*), 1) * sizeof(void*);
}

} // namespace

SSBlockPool::SSBlockPool(uint32_t elementSize, uint32_t elementsPerBlock)
    : elementsPerBlock_(std::max(elementsPerBlock, 1U)), elementSize_(inWholePointers(elementSize))
{
    addBlock();
}

void* SSBlockPool::allocate()
{
    if (!freeList_)
        addBlock();
    return std::exchange(freeList_, freeList_->next);
}

void SSBlockPool::release(void* element)
{
    freeList_ = new (element) FreeElement{freeList_};
}

void SSBlockPool::addBlock()
{
    char* block = blocks_.emplace_back(allocateBytes(elementsPerBlock_ * elementSize_)).get();
    for (size_t i = elementsPerBlock_; i-- > 0;)
        release(block + i * elementSize_);
}
