// The records that are made of other records. No count is believed that the bytes that remain
// could not honour.

#include "lib_base/streams/memory_stream.h"

#include "lib_base/files/file_info.h"
#include "lib_base/log.h"
#include "lib_base/scope.h"
#include "lib_base/streams/user_info.h"
#include "lib_base/text/string_list.h"
#include "lib_base/variant.h"

#include <cstdlib>

namespace {

constexpr uint32_t kCountSize = sizeof(int32_t);

// The fewest bytes that one element of a list can take.
constexpr uint32_t kSmallestString = 1;
constexpr uint32_t kSmallestVariant = 1;
constexpr uint32_t kSmallestUserExtra = kSmallestString + sizeof(int32_t);
constexpr uint32_t kSmallestUserInfo =
    tMonitorUserInfo::kTextCount * kSmallestString + 4 * sizeof(int32_t) + sizeof(int64_t);

// Reading recurses, and so does deleting what was read.
constexpr int kMaxListNesting = 512;

constexpr const char* kInvalidStringList = "Invalid ReadStringList";
constexpr const char* kInvalidVariant = "Invalid ReadQVVariant";
constexpr const char* kInvalidVariantList = "Invalid ReadVariantList";
constexpr const char* kInvalidUserList = "Invalid tMonitorUserInfoList";

char storedLetter(const tVariant& value)
{
    const bool holdsNul = value.Type() == tVariant::kCharacter &&
                          value.Text().view().find('\0') != std::string_view::npos;
    return holdsNul ? tVariant::kBinary : value.Type();
}

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Hands the fields of a user's record to `visit` in their stored order, up to the extra count. The
// handle is stored like any number, but by operations of its own that a subclass may replace.
template <typename Info, typename HandleVisitor, typename Visitor>
void visitFields(Info& info, HandleVisitor visitHandle, Visitor visit)
{
    auto text = info.texts.begin();
    const auto visitTexts = [&](int count) { text = std::for_each_n(text, count, visit); };
    visitTexts(2);
    visitHandle(info.handle);
    visitTexts(5);
    visit(info.integers[0]);
    visit(info.integers[1]);
    visitTexts(1);
    visit(info.wideInteger);
    visitTexts(3);
}

} // namespace

bool TMemoryStream::expectElements(int32_t count, uint32_t size, bool throws,
                                   const char* failure) const
{
    return count > 0 && expect(uint64_t{size} * count, kCurrent, throws, failure);
}

void TMemoryStream::WriteStringList(const tStringList& list, Position at)
{
    const int count = list.Count();
    WriteQVInt(count, at);
    for (int i = 0; i < count; ++i)
        WriteQVString(list.Get(i));
}

void TMemoryStream::ReadStringList(tStringList& list, Position at, bool throws)
{
    if (!expect(kCountSize, at, throws, kInvalidStringList))
        return;
    const int32_t count = ReadQVInt(at, true);
    if (!expectElements(count, kSmallestString, true, kInvalidStringList))
        return;
    for (int i = 0; i < count; ++i)
        list.Add(ReadQVString(kCurrent, true).c_str());
}

void TMemoryStream::WriteQVVariant(const tVariant& value)
{
    const char letter = storedLetter(value);
    WriteQVChar(letter);
    switch (letter) {
    case tVariant::kArray: WriteVariantList(value.List()); break;
    case tVariant::kCharacter: WriteQVString(value.Text()); break;
    case tVariant::kBinary: WriteQVBin(value.Text().c_str(), value.Text().Length()); break;
    case tVariant::kDate: WriteQVDatetime(value.Date()); break;
    case tVariant::kLogical: WriteQVBoolean(value.Logical()); break;
    case tVariant::kNumeric: WriteQVDouble(value.Number()); break;
    }
}

void TMemoryStream::ReadQVVariant(tVariant& value, Position at, bool throws)
{
    if (!expect(kSmallestVariant, at, throws, kInvalidVariant))
        return;
    const char letter = ReadQVChar(at, true);
    value.SetType(letter);
    switch (letter) {
    case tVariant::kArray: ReadVariantList(value.List(), kCurrent, throws); break;
    case tVariant::kCharacter: value.Text() = ReadQVString(kCurrent, throws); break;
    case tVariant::kBinary: readBinaryText(value.Text(), throws); break;
    case tVariant::kDate: value.Date() = ReadQVDatetime(kCurrent, throws); break;
    case tVariant::kLogical: value.Logical() = ReadQVBoolean(kCurrent, throws); break;
    case tVariant::kNumeric: value.Number() = ReadQVDouble(kCurrent, throws); break;
    }
}

void TMemoryStream::readBinaryText(tString& text, bool throws)
{
    const int32_t length = ReadQVInt(kCurrent, throws);
    if (length < 0)
        failAssertion(length == -1 ? nullptr : "String size overflow!");
    if (!expectElements(length, sizeof(char), throws, kInvalidVariant))
        return;
    text.SetLength(length);
    Read(text.Buffer(), length);
}

int TMemoryStream::WriteVariantList(const tVariantList& list)
{
    WriteQVInt(list.Count());
    for (const tVariant* value : list)
        WriteQVVariant(*value);
    return list.Count();
}

void TMemoryStream::ReadVariantList(tVariantList& list, Position, bool throws)
{
    const ScopedValue deeper(listNesting_, listNesting_ + 1);
    const int32_t count = ReadQVInt(kCurrent, throws);
    if (count < 1)
        return;
    // The enclosing lists need their share too, or each level could claim all that remains.
    const ScopedValue owing(variantsOwed_, variantsOwed_ + count);
    if (!expect(variantsOwed_ * kSmallestVariant, kCurrent, throws, kInvalidVariantList))
        return;
    if (listNesting_ > kMaxListNesting) {
        // The elements cannot be skipped without reading them, so nothing behind them is found.
        Seek(endPosition());
        return reportFailure(kInvalidVariantList, throws);
    }

    list.SetCapacity(list.Count() + count);
    for (int i = 0; i < count; ++i) {
        --variantsOwed_;
        ReadQVVariant(*list.Emplace(), kCurrent, throws);
    }
}

void TMemoryStream::WriteFileInfoList(const tDMFileInfoList& list)
{
    // Its empty name would end the record in the middle.
    if (std::ranges::any_of(list, [](const tDMFileInfo* info) { return info->name.IsEmpty(); }))
        failAssertion();

    for (const tDMFileInfo* info : list) {
        WriteQVString(info->name);
        WriteQVInt(info->size);
        WriteQVString(std::to_string(info->time).c_str());
        WriteQVInt(info->attributes);
    }
    WriteQVString("");
}

void TMemoryStream::ReadFileInfoList(tDMFileInfoList& list, Position, bool throws)
{
    list.Clear();
    for (;;) {
        tDMFileInfo info;
        info.name = ReadQVString(kCurrent, throws);
        if (info.name.IsEmpty())
            return;
        info.size = ReadQVInt(kCurrent, throws);
        info.time = std::strtol(ReadQVString(kCurrent, throws).c_str(), nullptr, 10);
        info.attributes = ReadQVInt(kCurrent, throws);
        list.Emplace(info);
    }
}

uint32_t TMemoryStream::WriteUserInfo(const tMonitorUserInfo& info)
{
    const auto writeHandle = [&](int32_t handle) { WriteQVHandleT(handle); };
    visitFields(info, writeHandle,
                Overloaded{
                    [&](const tString& text) { WriteQVString(text); },
                    [&](int32_t number) { WriteQVInt(number); },
                    [&](int64_t number) { WriteQVInt64(number); },
                });
    return WriteQVInt(0);
}

void TMemoryStream::ReadUserInfo(tMonitorUserInfo& info, bool throws)
{
    const auto readHandle = [&](int32_t& handle) { handle = ReadQVHandleT(kCurrent, throws); };
    visitFields(info, readHandle,
                Overloaded{
                    [&](tString& text) { text = ReadQVString(kCurrent, throws); },
                    [&](int32_t& number) { number = ReadQVInt(kCurrent, throws); },
                    [&](int64_t& number) { number = ReadQVInt64(kCurrent, throws); },
                });
    info.extraCount = ReadQVInt(kCurrent, throws);
    if (info.extraCount > 0)
        skipUserExtras(throws);
}

void TMemoryStream::skipUserExtras(bool throws)
{
    const int32_t count = ReadQVInt(kCurrent, throws);
    if (!expectElements(count, kSmallestUserExtra, throws, kInvalidUserList))
        return;
    for (int i = 0; i < count; ++i) {
        ReadQVString(kCurrent, throws);
        ReadQVInt(kCurrent, throws);
    }
}

uint32_t TMemoryStream::WriteUserInfoList(const tMonitorUserInfoList& list)
{
    uint32_t written = WriteQVInt(list.Count());
    for (const tMonitorUserInfo* info : list)
        written = WriteUserInfo(*info);
    return written;
}

void TMemoryStream::ReadUserInfoList(tMonitorUserInfoList& list, Position at, bool throws)
{
    if (!expect(kCountSize, at, throws, kInvalidUserList))
        return;
    const int32_t count = ReadQVInt(at, throws);
    if (!expectElements(count, kSmallestUserInfo, throws, kInvalidUserList))
        return;
    for (int i = 0; i < count; ++i)
        ReadUserInfo(*list.Emplace(), throws);
}
