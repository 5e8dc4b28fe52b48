// Lets memory run out at each allocation of a run in turn. The sanitizer build finds the leaks.

#include "include/kormix.h"

#include "lib_base/log.h"
#include "lib_base/scope.h"
#include "lib_base/stringz.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

constexpr long kPlenty = -1;
long allocationsLeft = kPlenty;

void* allocate(size_t size) noexcept
{
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        --allocationsLeft;
    return std::malloc(size);
}

} // namespace

[[gnu::noinline]] void* operator new(size_t size)
{
    void* block = allocate(size);
    return block ? block : throw std::bad_alloc();
}

// clang-format off
void* operator new(size_t size, const std::nothrow_t&) noexcept       { return allocate(size); }
[[gnu::noinline]] void operator delete(void* block) noexcept          { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept  { std::free(block); }
// clang-format on

namespace {

// Runs `call` with ever more memory until it succeeds, and `check` after each failure.
template <typename Call, typename Check>
void starve(Call call, Check check)
{
    for (long allowed = 0; !testing::Test::HasFailure(); ++allowed) {
        const int result = [&] {
            const ScopedValue budget(allocationsLeft, allowed);
            return call();
        }();
        if (result == KORMIX_OK) {
            EXPECT_GT(allowed, 0);
            return;
        }
        SCOPED_TRACE(allowed);
        EXPECT_EQ(result, KORMIX_ERRORS);
        check();
    }
}

class LastResort : public testing::Test {
protected:
    // Qt sets itself up at the first message, and is not what is being starved here.
    LastResort() { translated(""); }

    const TempDir dir;
    const WorkingDirectory inside{dir.path()};
    const std::string header = dir.write("std.ch", "#command SAY <a> [, <b>] => f(<a>[, <b>])\n");
};

TEST_F(LastResort, TheMemoryEntryReportsAndRestoresItsSettings)
{
    char out[100];
    char err[100];
    const int limit = maxStringSize;
    starve(
        [&] {
            return executeZorviMem("a.prg", "#define N 1\nSAY N + 1, 2", "x;y", out, sizeof out,
                                   nullptr, err, sizeof err);
        },
        [&] {
            EXPECT_STRNE(err, "");
            EXPECT_FALSE(inMemoryMode);
            EXPECT_EQ(maxStringSize, limit);
        });
    EXPECT_STREQ(out, "\nf(1+1, 2)");
}

TEST_F(LastResort, TheToolLeavesNeitherOutputNorTemporaries)
{
    const ScopedValue limit(maxStringSize, maxStringSize);
    dir.write("a.prg", "BEGINCONTENT VAR c\na\nENDCONTENT\n");
    starve([] { return executeZorviDll(3, "@Ee @Dd @Fa.prg"); },
           [&] {
               for (const char* name : {"a.ppx_prg", "a.pg_", "zorvi0.pg_"})
                   EXPECT_FALSE(dir.has(name)) << name;
           });
    EXPECT_EQ(dir.read("a.ppx_prg"), "\nc := \"a\" + CHR(10)");
}

} // namespace
