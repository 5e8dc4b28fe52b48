#include "parser/allocation.h"

#include "lib_base/scope.h"
#include "tests/parser/fixtures.h"

#include <gtest/gtest.h>

// This program is linked so that the runtime's allocations come here, where they can be refused.
// The sanitizer build shows what leaks.

namespace {

int blocksLeft = -1; // negative for no limit

} // namespace

extern "C" void* __real_malloc(size_t size);

extern "C" void* __wrap_malloc(size_t size)
{
    if (blocksLeft == 0)
        return nullptr;
    blocksLeft -= blocksLeft > 0;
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
