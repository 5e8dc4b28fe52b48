// One place of allocation for each kind of memory. All of them are served by the process's
// allocator, and return null when it has nothing left unless they say otherwise.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// What a block is for. Category, tag and line are accounting only.
enum class MemCategory { General = 1, StreamData = 5, StringArena = 7, Parser = 9 };

inline void* memAlloc(size_t size, MemCategory, const char* /*tag*/ = "", int /*line*/ = 0)
{
    return std::malloc(size);
}

inline void* memCalloc(size_t count, size_t size, MemCategory, const char* /*tag*/ = "",
                       int /*line*/ = 0)
{
    return std::calloc(count, size);
}

inline void memFree(void* block, MemCategory, const char* /*tag*/ = "", int /*line*/ = 0)
{
    std::free(block);
}

// clang-format off
inline void* memRealloc(void* block, size_t size)    { return std::realloc(block, size); }

inline void* arrayAlloc(size_t size)                 { return std::malloc(size); }
inline void* arrayRealloc(void* block, size_t size)  { return std::realloc(block, size); }
inline void  arrayFree(void* block)                  { std::free(block); }

inline void* strAlloc(size_t size)                   { return std::malloc(size); }
inline void* strRealloc(void* block, size_t size)    { return std::realloc(block, size); }
inline void  strFree(void* block)                    { std::free(block); }

inline void* streamAlloc(size_t size)                { return std::malloc(size); }
inline void* streamRealloc(void* block, size_t size) { return std::realloc(block, size); }
inline void  streamFree(void* block)                 { std::free(block); }

// Where a memory tracker would see every text block come and go.
inline void memHookAlloc(void*) {}
inline void memHookFree(void*) {}
// clang-format on

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

// Owns a block that came from malloc.
template <typename T>
using Malloced = std::unique_ptr<T, FreeBlock>;

// One huge page for memFree, which the kernel is asked to back as such.
inline constexpr size_t kHugePageBytes = 2 * 1024 * 1024;
void* hugePageAlloc();

// Throws the assertion "Memory Allocation Failure ( `bytes` Bytes )".
[[noreturn]] void failAllocation(long long bytes);

// Zeroed memory of the general category, for memFree. Throws in place of returning null.
void* checkedCalloc(uint32_t size);
