#include "lib_base/platform/stack_trace.h"

#include "lib_base/log.h"
#include "lib_base/memory.h"
#include "lib_base/stringz.h"
#include "lib_base/text/format.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <span>

namespace {

constexpr int kMaxFrames = 1025;

std::string describeStack(std::span<void*> frames)
{
    if (frames.empty())
        return "<empty, possibly corrupt>\n";
    const int count = static_cast<int>(frames.size());
    const Malloced<char*[]> symbols(backtrace_symbols(frames.data(), count));
    if (!symbols)
        throw std::bad_alloc();

    std::string text;
    for (int number = 1; number < count; ++number)
        text += describeStackFrame(number, symbols[number]);
    return text;
}

template <typename Action>
bool succeeds(Action action)
{
    try {
        action();
        return true;
    } catch (tAssertException* failure) {
        delete failure;
    } catch (const std::exception&) {
    }
    return false;
}

} // namespace

std::string describeStackFrame(int number, const char* symbol)
{
    const std::string line(symbol);
    const size_t close = line.find(')', line.find('+'));
    const size_t plus = line.rfind('+', close);
    const size_t open = line.rfind('(', close);
    if (close == std::string::npos || open > plus)
        return formatText("  [%d] %s\n", number, symbol);

    const std::string module = line.substr(0, open);
    const std::string name = line.substr(open + 1, plus - open - 1);
    const std::string offset = line.substr(plus + 1, close - plus - 1);
    const Malloced<char> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, nullptr));
    const std::string function = demangled ? demangled.get() : name + "()";
    return formatText("  [%d] %s : %s+%s\n", number, module.c_str(), function.c_str(),
                      offset.c_str());
}

void getStackTrace(tString& trace)
{
    void* frames[kMaxFrames];
    const size_t count = backtrace(frames, kMaxFrames);
    if (!succeeds([&] { trace = tString(describeStack({frames, count})); }))
        succeeds([&] { trace = tString("Exception to Retrieve Stack \n"); });
}
