/*
 * Puts a replacement malloc family, and the C++ operators built on it, in front of the underlying
 * allocator, so that a fault can refuse chosen requests and the bytes in use can be compared
 * before and after a run. A request for memory first asks the installed fault. If refused it gives
 * null with ENOMEM, or std::bad_alloc from the throwing operators; otherwise it goes on to the
 * allocator and into the running count.
 */
#include "tests/robustness/failing_heap.h"

#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <new>

// The allocator that ours hides, under its second name.
#if KORMIX_SANITIZE
#define REAL(function) __interceptor_##function
#else
#define REAL(function) __libc_##function
#endif

extern "C" {
void* REAL(malloc)(size_t);
void* REAL(calloc)(size_t, size_t);
void* REAL(realloc)(void*, size_t);
void REAL(free)(void*);
size_t __sanitizer_get_current_allocated_bytes();
}

Fault* heapFault = nullptr;

namespace {

// The sanitizer keeps its own count, and cannot tell the size of its earliest blocks.
constexpr bool kSanitized = KORMIX_SANITIZE;
long bytesInUse = 0;

bool refused()
{
    // Asking strikes() also advances the fault's count, so a request must ask once only. The
    // operators leave that to malloc.
    if (!heapFault || !heapFault->strikes())
        return false;
    errno = ENOMEM;
    return true;
}

long sizeOf(void* block)
{
    // The usable size may exceed the size asked for, but adding and subtracting use the same
    // measure. For null it is 0, so free(nullptr) changes nothing.
    return kSanitized ? 0 : malloc_usable_size(block);
}

void* counted(void* block)
{
    bytesInUse += sizeOf(block);
    return block;
}

} // namespace

long heapBytesInUse()
{
    if constexpr (kSanitized)
        return __sanitizer_get_current_allocated_bytes();
    return bytesInUse;
}

#pragma GCC visibility push(default)

void* malloc(size_t size) noexcept
{
    return refused() ? nullptr : counted(REAL(malloc)(size));
}

void* calloc(size_t count, size_t size) noexcept
{
    return refused() ? nullptr : counted(REAL(calloc)(count, size));
}

void* realloc(void* block, size_t size) noexcept
{
    if (refused())
        return nullptr;
    // The old size has to be read first, as realloc may release the block.
    bytesInUse -= sizeOf(block);
    return counted(REAL(realloc)(block, size));
}

void free(void* block) noexcept
{
    bytesInUse -= sizeOf(block);
    REAL(free)(block);
}

// The sanitizer's own operators would not come through malloc.
void* operator new(size_t size)
{
    void* block = malloc(size);
    return block ? block : throw std::bad_alloc();
}

// clang-format off
void* operator new[](size_t size)                                 { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept   { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void operator delete(void* block) noexcept                        { free(block); }
void operator delete[](void* block) noexcept                      { free(block); }
void operator delete(void* block, size_t) noexcept                { free(block); }
void operator delete[](void* block, size_t) noexcept              { free(block); }
// clang-format on

#pragma GCC visibility pop
