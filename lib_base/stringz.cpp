// The life of text blocks: how a tString gets one, shares it, outgrows it and lets it go.
// What can be done to the text is in stringz_edit.cpp.

#include "lib_base/stringz.h"

#include "lib_base/log.h"
#include "lib_base/memory.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>

int maxStringSize = kDefaultMaxStringSize;
constinit tStrRef emptyStrRef;

namespace {

// What the constructors add to the length of a text, and to a reserved size.
constexpr int kTextSlack = 2;
constexpr int kReserveSlack = 3;

[[noreturn]] void failOverflow()
{
    failAssertion("String size overflow!");
}

size_t blockBytes(int64_t capacity)
{
    if (capacity > std::numeric_limits<int32_t>::max())
        failOverflow();
    return static_cast<size_t>(capacity) + tStrRef::kOverhead;
}

tStrRef* newBlock(int64_t capacity, std::string_view text = {})
{
    const size_t bytes = blockBytes(capacity);
    // Only the fields are written: the padding between them is most of the header.
    auto* block = static_cast<tStrRef*>(strAlloc(bytes));
    if (!block)
        failAllocation(static_cast<long long>(bytes));
    block->lock = nullptr;
    block->count.store(1, std::memory_order_relaxed);
    block->capacity = static_cast<int32_t>(capacity);
    block->length = static_cast<int32_t>(text.size());
    *std::ranges::copy(text, block->text()).out = '\0';
    memHookAlloc(block);
    return block;
}

tStrRef* resizedBlock(tStrRef* block, int64_t capacity)
{
    const size_t bytes = blockBytes(capacity);
    auto* resized = static_cast<tStrRef*>(strRealloc(block, bytes));
    if (!resized)
        failAllocation(static_cast<long long>(bytes));
    resized->capacity = static_cast<int32_t>(capacity);
    return resized;
}

} // namespace

tString::tString(const char* text)
{
    if (!text)
        return;
    const std::string_view whole(text);
    ref_ = newBlock(std::ssize(whole) + kTextSlack, whole);
}

tString::tString(std::string_view text)
{
    if (!text.empty())
        ref_ = newBlock(std::ssize(text) + kTextSlack, text);
}

tString::tString(const char* text, int size)
{
    if (text) {
        const std::string_view whole(text);
        ref_ = newBlock(std::ssize(whole) + kTextSlack, whole.substr(0, std::max(size, 1) - 1));
    } else if (size > 0) {
        ref_ = newBlock(int64_t{size} + 1);
    }
}

tString::tString(int size, char fill)
{
    if (size < 1)
        return;
    ref_ = newBlock(int64_t{size} + kReserveSlack);
    if (fill != '\0') {
        std::fill_n(ref_->text(), size - 1, fill);
        endAt(size - 1);
    }
}

// clang-format off
tString::tString(int number)                : tString(std::to_string(number)) {}
tString::tString(unsigned number)           : tString(std::to_string(number)) {}
tString::tString(long long number)          : tString(std::to_string(number)) {}
tString::tString(unsigned long long number) : tString(std::to_string(number)) {}
// clang-format on

tString& tString::operator=(const char* text)
{
    return *this = std::string_view(text ? text : "");
}

tString& tString::operator=(std::string_view text)
{
    beginEdit();
    if (text.empty())
        Clear();
    else
        store(text);
    return *this;
}

void tString::assignUnusual(const tString& other)
{
    if (!other.ref_)
        failAssertion("Cannot copy string from NULL tString.ref");
    if (this == &other)
        return;
    forgetConstRef();
    if (other.isConst_)
        *this = other.view();
    else
        AttachRef(other.ref_);
}

void tString::SetSize(int size)
{
    forgetConstRef();
    reserve(size);
}

void tString::SetLength(int length)
{
    beginEdit();
    if (length < 0)
        failAssertion();
    reserve(int64_t{length} + 1);
    endAt(length);
}

char* tString::Buffer()
{
    beginEdit();
    return unshare();
}

void tString::AttachRef(tStrRef* block)
{
    beginEdit();
    release(std::exchange(ref_, share(block)));
}

void tString::SetConstRef(tStrRef* block)
{
    if (!block)
        failAssertion("Cannot assign from NULL tStrRef*");
    if (isConst_) {
        ref_ = block;
    } else if (block != ref_ || !ownsBlock()) { // a sole owner cannot borrow its own block
        release(std::exchange(ref_, block));
        isConst_ = true;
    }
}

void tString::retire(tStrRef* block, int64_t sharesLeft)
{
    if (sharesLeft < 0) {
        ConsolePrint("[%u] %llx %s\n", static_cast<unsigned>(gettid()),
                     reinterpret_cast<unsigned long long>(block), block->text());
        return;
    }
    memHookFree(block);
    strFree(block);
}

// Whether `text` lies in this string's block, and would move or die with it.
bool tString::holds(std::string_view text) const
{
    return std::less_equal()(c_str(), text.data()) &&
           std::less()(text.data(), c_str() + Capacity());
}

void tString::forgetConstRef()
{
    if (std::exchange(isConst_, false))
        ref_ = &emptyStrRef;
}

void tString::beginEdit(std::source_location edit)
{
    if (!isConst_) [[likely]]
        return;
    fatalLog("Cannot update a constant string", edit.file_name(), static_cast<int>(edit.line()));
    if (ref_ != &emptyStrRef)
        ref_ = newBlock(Capacity(), view());
    isConst_ = false;
}

// SetSize for an ordinary string, wide enough that no sum of lengths wraps around.
void tString::reserve(int64_t size)
{
    const bool own = ownsBlock();
    if (own && Capacity() >= size)
        return;

    const int64_t capacity = size + 1;
    if (checkLimit_ && (capacity > maxStringSize || capacity < 0))
        failOverflow();
    if (own) {
        ref_ = resizedBlock(ref_, capacity);
        return;
    }
    const std::string_view kept = view().substr(0, std::max<int64_t>(size, 0));
    release(std::exchange(ref_, newBlock(capacity, kept)));
}

// Makes the block the string's own and keeps its room.
char* tString::unshare()
{
    reserve(std::max(Capacity() - 1, 1));
    return ref_->text();
}

// Replaces the text, in a block of the string's own.
void tString::store(std::string_view text)
{
    if (holds(text) && !text.empty())
        return store(std::string(text));
    reserve(std::ssize(text) + 1);
    std::ranges::copy(text, ref_->text());
    endAt(static_cast<int>(text.size()));
}

// Puts `inserted` in the place of `removed` characters at `position`.
void tString::splice(int position, int removed, std::string_view inserted)
{
    if (holds(inserted) && !inserted.empty())
        return splice(position, removed, std::string(inserted));
    const int64_t length = Length() - removed + std::ssize(inserted);
    reserve(std::max<int64_t>(length, Length()) + 1);

    char* gap = ref_->text() + position;
    std::memmove(gap + inserted.size(), gap + removed, Length() - position - removed);
    std::ranges::copy(inserted, gap);
    endAt(static_cast<int>(length));
}

void tString::appendGrowing(std::string_view text)
{
    beginEdit();
    splice(Length(), 0, text);
}
