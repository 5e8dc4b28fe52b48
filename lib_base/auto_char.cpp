/*
 * Lays out a heap block as guard, bytes, guard, and compares both guards with the pattern when the
 * buffer is resized, checked or destroyed. The two writers test their count against the size
 * first. Once damage is found the object is empty again, so a later check passes.
 */
#include "lib_base/auto_char.h"

#include "lib_base/log.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <tuple>

namespace {

constexpr uint32_t kGuard = 0xFDFD;
constexpr const char* kOverrun = "tAutoChar::CheckBuffer() ERROR - *** BUFFER OVERRUN ***";

// Compares bytes because the rear guard may be unaligned: with a size of 5 it starts at offset 9.
bool isGuard(const char* place)
{
    return std::memcmp(place, &kGuard, sizeof(kGuard)) == 0;
}

} // namespace

tAutoChar::~tAutoChar() noexcept(false)
{
    // A second exception leaving a destructor during unwinding would terminate the process.
    if (std::uncaught_exceptions() == 0)
        CheckBuffer();
    else if (abandonIfDamaged())
        LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] %s", kOverrun);
}

void tAutoChar::setSize(int size)
{
    if (size <= 0)
        throwAssert(file_, line_, "tAutoChar::setSize() ERROR - invalid size");
    // Must precede the copy, or the new guards would hide an overrun of the old block.
    CheckBuffer();

    // make_unique zeroes the block, which clears the added bytes. A size of 10 takes 18 bytes.
    auto resized = std::make_unique<char[]>(size + 2 * sizeof(Guard));
    char* bytes = resized.get() + sizeof(Guard);
    std::memcpy(resized.get(), &kGuard, sizeof(Guard));
    std::copy_n(data(), std::min(size_, size), bytes);
    std::memcpy(bytes + size, &kGuard, sizeof(Guard));
    buffer_ = std::move(resized);
    size_ = size;
}

void tAutoChar::memset(int character, int count)
{
    if (count < 0 || count > size_)
        throwAssert(file_, line_, "tAutoChar::memset() ERROR - INVALID SIZE");
    std::fill_n(data(), count, static_cast<char>(character));
}

void tAutoChar::memcpy(const void* source, int count)
{
    if (count < 0 || count > size_)
        throwAssert(file_, line_, "tAutoChar::memcpy() ERROR - INVALID SIZE");
    // A count of 0 may come with null pointers, which memmove does not allow.
    if (count > 0)
        std::memmove(data(), source, count);
}

void tAutoChar::CheckBuffer()
{
    if (abandonIfDamaged())
        throwAssert(file_, line_, kOverrun);
}

bool tAutoChar::abandonIfDamaged()
{
    if (!buffer_ || (isGuard(buffer_.get()) && isGuard(data() + size_)))
        return false;
    std::ignore = buffer_.release();
    size_ = 0;
    return true;
}
