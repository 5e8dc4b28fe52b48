// Loads a lexer table and a parser table, and runs what loaded on a text. The input is a byte of
// options and those three sections.

#include "fuzz/target.h"
#include "parser/parser.h"

namespace {

constexpr uint8_t kThrows = 1;
constexpr uint8_t kUtf16 = 2;

// A table is a program, and a well-formed one can reduce for ever.
class BoundedParser : public SSYacc {
public:
    using SSYacc::SSYacc;

private:
    SSYaccStackElement* reduce(uint32_t, uint32_t) override
    {
        if (--reductionsLeft_ == 0)
            abort();
        return subtreeElement();
    }

    int reductionsLeft_ = 1000;
};

SSByteSpan bytesOf(std::string_view section)
{
    return {reinterpret_cast<const uint8_t*>(section.data()), section.size()};
}

void loadAndRun(Input& input, ConsumerType type)
{
    const SSLexTable lexTable(bytesOf(input.takeSection()), "lexer");
    const SSYaccTable yaccTable(bytesOf(input.takeSection()), "parser");
    SSLexStringConsumer consumer(input.rest(), type);
    SSLex lexer(consumer, lexTable);
    BoundedParser(lexer, yaccTable).parse();
    while (SSRef<SSLexLexeme>(lexer.nextLexeme()).get()) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const uint8_t options = input.takeByte();
    SSExceptionMode::setThrowEnabled(options & kThrows);
    try {
        loadAndRun(input, options & kUtf16 ? ConsumerType::Utf16 : ConsumerType::Bytes);
    } catch (const SSException&) {
        require(options & kThrows);
    }
    return 0;
}
