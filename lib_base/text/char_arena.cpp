#include "lib_base/text/char_arena.h"

#include "lib_base/log.h"
#include "lib_base/memory.h"

#include <algorithm>

namespace {

// Never handed out: the first bytes of a page, and its last.
constexpr int64_t kHeadRoom = 10;
constexpr int64_t kTailRoom = 1;

int64_t bytesFor(size_t length)
{
    return static_cast<int64_t>(length) + 1;
}

} // namespace

tCharPage::tCharPage(int64_t size)
    : data_(static_cast<char*>(memCalloc(1, size, MemCategory::StringArena))), size_(size),
      used_(kHeadRoom)
{
    if (!data_)
        failAllocation(size);
}

tCharPage::~tCharPage()
{
    memFree(data_, MemCategory::StringArena);
}

int64_t tCharPage::SizeFor(size_t length)
{
    return kHeadRoom + bytesFor(length) + kTailRoom;
}

bool tCharPage::HasRoomFor(size_t length) const
{
    return used_ + bytesFor(length) + kTailRoom <= size_;
}

char* tCharPage::Store(std::string_view text)
{
    if (!HasRoomFor(text.size()))
        failAssertion("Cannot allocate a new char page size with actual object");
    char* copy = data_ + used_;
    std::ranges::copy(text, copy); // the page was born zeroed
    used_ += bytesFor(text.size());
    ++texts_;
    return copy;
}

char* tCharArena::Store(std::string_view text)
{
    if (IsEmpty() || !Last()->HasRoomFor(text.size())) {
        const int64_t size = std::max(tCharPage::SizeFor(text.size()), tCharPage::kStandardSize);
        if (size > tCharPage::kStandardSize && std::ssize(text) > maxStringSize)
            failAssertion(
                "Cannot allocate a new char page size. Check constant size configuration.");
        Add(std::make_unique<tCharPage>(size));
    }
    return Last()->Store(text);
}
