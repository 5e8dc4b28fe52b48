// This program is linked so that the library's allocations come here, where they can be refused.
// The sanitizer build shows what leaks.

#include "lib_base/arrays.h"
#include "lib_base/scope.h"
#include "lib_base/stringz.h"
#include "lib_base/text/char_arena.h"
#include "tests/support/assertions.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Makes the malloc family return null. operator new has its own limit below, so exception objects
// can still be created while blocks are refused.
bool blocksRefused = false;
int objectsLeft = -1; // how many more operator new grants; negative for no limit

void grantObject()
{
    if (objectsLeft == 0)
        throw std::bad_alloc();
    // Counts down from positive values and leaves a negative one as it is, so that "no limit"
    // never runs into zero.
    objectsLeft -= objectsLeft > 0;
}

} // namespace

// clang-format off
extern "C" {
// The linker's wrap option sends calls of a symbol to its __wrap_ twin and binds the __real_ name
// to the original. _Znwm and _Znam are the mangled operator new and operator new[].
void* __real_malloc(size_t);
void* __real_calloc(size_t, size_t);
void* __real_realloc(void*, size_t);
void* __real__Znwm(size_t);
void* __real__Znam(size_t);

void* __wrap_malloc(size_t size)               { return blocksRefused ? nullptr : __real_malloc(size); }
void* __wrap_calloc(size_t count, size_t size) { return blocksRefused ? nullptr : __real_calloc(count, size); }
void* __wrap_realloc(void* block, size_t size) { return blocksRefused ? nullptr : __real_realloc(block, size); }
// operator new must not return null, so its refusal is the std::bad_alloc thrown by grantObject.
void* __wrap__Znwm(size_t size)                { grantObject(); return __real__Znwm(size); }
void* __wrap__Znam(size_t size)                { grantObject(); return __real__Znam(size); }
}
// clang-format on

TEST(OutOfMemory, ContainersReportTheBytesAndKeepWhatTheyHad)
{
    tString text = "abc";
    tAutoArray<int> numbers;
    numbers.Emplace(1);
    numbers.Emplace(2);
    // The containers are filled first, because from here to the end of the test no block is
    // granted.
    const ScopedValue refusing(blocksRefused, true);
    const ScopedValue tracing(stackTraceOnThrow, true); // a trace needs a block too

    EXPECT_EQ(assertionOf([&] { text.SetSize(99); }), "Memory Allocation Failure ( 292 Bytes )");
    EXPECT_EQ(assertionOf([] { tString("abc"); }), "Memory Allocation Failure ( 197 Bytes )");
    EXPECT_EQ(assertionOf([&] { numbers.Emplace(3); }), "Memory Allocation Failure ( 32 Bytes )");
    EXPECT_EQ(assertionOf([] { checkedCalloc(UINT32_MAX); }),
              "Memory Allocation Failure ( 4294967295 Bytes )");
    // Storing a single letter asks for a whole chunk of 512 KiB.
    EXPECT_EQ(assertionOf([] { tCharArena().Store("a"); }),
              "Memory Allocation Failure ( 524288 Bytes )");
    // The failed calls above must leave size and contents as they were.
    EXPECT_EQ(text.view(), "abc");
    EXPECT_EQ(numbers.Count(), 2);
    EXPECT_EQ(*numbers.Last(), 2);
}

TEST(OutOfMemory, AnAssertionIsThrownOrBecomesBadAllocWhereverMemoryEnds)
{
    const ScopedValue tracing(stackTraceOnThrow, true);
    // Each round grants one more object than the last, so memory ends at each successive
    // allocation until the assertion gets through whole. A refusal on the way has to arrive as
    // std::bad_alloc.
    for (int granted = 0;; ++granted) {
        try {
            // The limit goes with the try block, so the handlers and their checks can allocate
            // again.
            const ScopedValue limit(objectsLeft, granted);
            fatalLog("survived", "", 0);
            failAssertion("a message too long to be stored in place");
        } catch (const std::bad_alloc&) {
            continue;
        } catch (tAssertException* thrown) {
            // The assertion is thrown as a pointer, and whoever catches it has to delete it.
            const std::unique_ptr<tAssertException> failure(thrown);
            EXPECT_STREQ(failure->message(), "a message too long to be stored in place");
            // At least one round must have been refused, or the limit was never felt.
            EXPECT_GT(granted, 0);
            return;
        }
    }
}
