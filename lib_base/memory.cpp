#include "lib_base/memory.h"

#include "lib_base/log.h"

#include <cstdio>
#include <sys/mman.h>

void* hugePageAlloc()
{
    void* page = std::aligned_alloc(kHugePageBytes, kHugePageBytes);
    if (page)
        madvise(page, kHugePageBytes, MADV_HUGEPAGE); // only advice, so a refusal is no failure
    return page;
}

void failAllocation(long long bytes)
{
    char message[64];
    std::snprintf(message, sizeof(message), "%s ( %lld Bytes )",
                  translated("Memory Allocation Failure").c_str(), bytes);
    throwAssert("", 0, message);
}

void* checkedCalloc(uint32_t size)
{
    void* block = memCalloc(1, size, MemCategory::General);
    if (!block)
        failAllocation(size);
    return block;
}
