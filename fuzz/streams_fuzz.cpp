// Reads records from a stream, and writes back those that have a writer. The first section is the
// plan, a byte for each read; the rest is the stream.

#include "fuzz/target.h"
#include "lib_base/files/file_info.h"
#include "lib_base/streams/binary_buffer.h"
#include "lib_base/streams/memory_stream.h"
#include "lib_base/streams/user_info.h"
#include "lib_base/text/string_list.h"
#include "lib_base/text/symbol_table.h"
#include "lib_base/variant.h"
#include "precomp/rules/rule_table.h"
#include "tests/support/assertions.h"

namespace {

using Stream = TMemoryStream;

// The arguments of one planned read. Readers that have no use for a position or a throw flag
// ignore that member.
struct Step {
    Stream& stream;
    Stream::Position at;
    bool throws;
};

// The member function is a template argument, so each instance has the plain signature that
// kReaders stores.
template <auto read>
void readValue(Step step)
{
    (step.stream.*read)(step.at, step.throws);
}

// The read's result is ignored: unless it throws, the record is written as the read left it, even
// if incomplete.
template <typename Record, auto read, auto write>
void copyRecord(Step step)
{
    Record record;
    (step.stream.*read)(record, step.at, step.throws);
    Stream copy;
    (copy.*write)(record);
}

template <typename Record, auto read>
void readRecord(Step step)
{
    Record record;
    (step.stream.*read)(record, step.at, step.throws);
}

void readSymbols(Step step)
{
    tSymTab table;
    step.stream.ReadSymbol(table, /*upperCase=*/true, step.throws);
    step.stream.ReadSymbolToBackslash(table, /*upperCase=*/false, step.throws);
}

void readBlock(Step step)
{
    // ReadQVBin gets no capacity, so the room is as large as the whole stream.
    std::string room(step.stream.Size(), '\0');
    step.stream.ReadQVBin(room.data(), step.at, step.throws);
}

void readInnerStreams(Step step)
{
    Stream inner;
    step.stream.ReadStream(&inner, step.throws);
    step.stream.ReadStream(nullptr, step.throws);
    step.stream.ReadNextStream(inner);
}

void readHexText(Step step)
{
    tString text = step.stream.ReadQVString(step.at, step.throws);
    Stream bytes;
    bytes.FromHexText(text);
    // A text that FromHexText takes without throwing must come back identical, letter case
    // included.
    require(bytes.ToHexText().view() == text.view());
}

void copyRules(Step step)
{
    precomp::tXChgArray rules;
    rules.Load(step.stream);
    Stream copy;
    rules.Save(copy);
}

// The order gives plan bytes their meaning, so moving an entry changes what a saved input runs.
// There are 15 entries, so low bits of 15 wrap to entry 0.
constexpr void (*kReaders[])(Step) = {
    readValue<&Stream::ReadQVInt64>,
    readValue<&Stream::ReadQVDatetime>,
    readValue<&Stream::ReadQVString>,
    readValue<&Stream::ReadShortString>,
    readRecord<tBinaryBuffer, &Stream::ReadBinaryBuffer>,
    readRecord<tStringList, &Stream::ReadStringList>,
    copyRecord<tVariant, &Stream::ReadQVVariant, &Stream::WriteQVVariant>,
    copyRecord<tVariantList, &Stream::ReadVariantList, &Stream::WriteVariantList>,
    copyRecord<tDMFileInfoList, &Stream::ReadFileInfoList, &Stream::WriteFileInfoList>,
    copyRecord<tMonitorUserInfoList, &Stream::ReadUserInfoList, &Stream::WriteUserInfoList>,
    readSymbols,
    readBlock,
    readInnerStreams,
    readHexText,
    copyRules,
};

// The bits of a byte of the plan.
constexpr uint8_t kReader = 0x0F;
constexpr uint8_t kLenient = 0x10;
constexpr uint8_t kAtOffset = 0x20;
constexpr size_t kLongestPlan = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    // Without a separator line the whole input is the plan and the stream is empty.
    const std::string_view plan = input.takeSection().substr(0, kLongestPlan);
    Stream stream;
    stream.Write(input.rest().data(), input.rest().size(), 0);

    for (const char code : plan) {
        // For example, '6' is 0x36: entry 6 copies a tVariant, the 0x20 bit passes Tell() + 1, and
        // the 0x10 bit makes throws false.
        const auto read = kReaders[(code & kReader) % std::size(kReaders)];
        const Stream::Position at = code & kAtOffset ? stream.Tell() + 1 : Stream::kCurrent;
        assertionOf([&] { read({stream, at, !(code & kLenient)}); });
        // Checked after a failed read too, because the next byte of the plan continues on the same
        // stream.
        require(stream.Tell() <= stream.Size());
    }
    return 0;
}
