#include "parser/allocation.h"

#include "lib_base/scope.h"
#include "tests/parser/fixtures.h"

#include <gtest/gtest.h>

// This program is linked so that the runtime's allocations come here, where they can be refused.
// The sanitizer build shows what leaks.

namespace {

int blocksLeft = -1; // negative for no limit
size_t bytesTaken = 0;

// A table of many states that share one record, whose symbols lie far apart.
Words sharedRecordImage(uint32_t stateCount)
{
    constexpr uint32_t kFarToken = 1000;
    constexpr uint32_t kFarNonterminal = 0x4000 + 1000;
    const uint32_t productionsAt = 20 + 4 * stateCount;
    const uint32_t recordAt = productionsAt + 8;
    return joined({{0x53535943, 1, stateCount, recordAt, productionsAt},
                   Words(stateCount, recordAt),
                   {1, kFarNonterminal},
                   {0, 1, 2},
                   {SSYaccAction::kShift | 1, kFarToken, SSYaccAction::kAccept, kEndToken},
                   {0, kFarNonterminal}});
}

} // namespace

extern "C" void* __real_malloc(size_t size);

extern "C" void* __wrap_malloc(size_t size)
{
    if (blocksLeft == 0)
        return nullptr;
    blocksLeft -= blocksLeft > 0;
    bytesTaken += size;
    return __real_malloc(size);
}

TEST(Allocation, EveryFailureIsOutOfStorage)
{
    const std::string text = std::string(100, '1') + "+ 2 ( + 3+";
    const Words image = recoveringImage();
    sumsLexer();
    int granted = 0;
    for (int code = -1; code != 0; ++granted) {
        const ScopedValue limit(blocksLeft, granted);
        code = thrownBy([&] {
                   const SSLexTable lexerTable(sumsLexerImage(), "t");
                   TracingParser(text, SSYaccTable(bytesOf(image), "t")).parse();
               }).code();
        ASSERT_LE(code, 0);
    }
    EXPECT_GT(granted, 1);
}

// Indexing each state by each symbol would take a thousand times the image here.
TEST(Allocation, ATableTakesMemoryInProportionToItsImage)
{
    constexpr size_t kSmallMultiple = 10;
    const Words image = sharedRecordImage(100'000);
    const ScopedValue counted(bytesTaken, size_t{0});
    const SSYaccTable table(bytesOf(image), "t");
    EXPECT_LE(bytesTaken, kSmallMultiple * bytesOf(image).size());
    EXPECT_EQ(table.action(99'999, 1000), SSYaccAction::kShift | 1);
    EXPECT_EQ(table.action(5, kEndToken), SSYaccAction::kAccept);
    EXPECT_EQ(table.action(5, 999), SSYaccTable::kNoAction);
    EXPECT_EQ(table.gotoState(7, 0x4000 + 1000), 0U);
    EXPECT_EQ(table.gotoState(7, 0x4000), SSYaccTable::kNoGoto);
}

#ifndef KORMIX_ADDRESS_SANITIZER // which bypasses the cell pool
TEST(Allocation, RepeatedParsesNeedNone)
{
    SSLexStringConsumer consumer("1 + (2 + 3)", ConsumerType::Text);
    SSLex lexer(consumer, sumsLexer());
    SSYacc parser(lexer, sumsParser());
    const ScopedValue limit(blocksLeft, 0);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(parser.parse(), 0);
        consumer.setText("(4) + 5");
        lexer.reset();
        parser.reset();
    }
}
#endif
