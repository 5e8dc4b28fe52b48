#include "lib_base/memory.h"

#include "lib_base/log.h"

#include <cstdio>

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
