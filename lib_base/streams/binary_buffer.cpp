#include "lib_base/streams/binary_buffer.h"

#include "lib_base/log.h"
#include "lib_base/memory.h"

#include <cstring>

namespace {

constexpr const char* kInvalidBuffer = "Invalid binary buffer";

} // namespace

tBinaryRef::tBinaryRef(uint32_t length) : length_(length)
{
    if (length == 0)
        return;
    data_ = static_cast<char*>(memCalloc(1, length, MemCategory::StreamData));
    if (!data_)
        failAssertion(kInvalidBuffer);
}

tBinaryRef::~tBinaryRef()
{
    memFree(data_, MemCategory::StreamData);
}

tBinaryBuffer::tBinaryBuffer(const void* data, int length)
{
    if (length < 0)
        failAssertion(kInvalidBuffer);
    SetRef(new tBinaryRef(length));
    if (data && length > 0)
        std::memcpy(Data(), data, length);
}

tBinaryBuffer& tBinaryBuffer::operator=(const tBinaryBuffer& other)
{
    SetRef(other.ref_);
    return *this;
}

void tBinaryBuffer::SetRef(tBinaryRef* ref)
{
    if (ref)
        ++ref->references_;
    if (ref_ && --ref_->references_ == 0)
        delete ref_;
    ref_ = ref;
}
