#include "lib_base/text/symbol_table.h"

#include "lib_base/scope.h"
#include "lib_base/text/ascii.h"

#include <cstring>
#include <unistd.h>

namespace {

[[noreturn]] void failCollision(const tSymTab& table)
{
    tString now;
    now.SetTimestamp();
    LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] [%s]%s%u%s%u\n", now.c_str(),
             translated("getSymTabRef Collision at ").c_str(), static_cast<unsigned>(gettid()),
             translated(" Owner ").c_str(), table.owner);
    failAssertion("*** GETSYMTABREF COLLISION ***");
}

bool sortsBefore(const char* symbol, const char* text)
{
    if (!symbol)
        failAssertion("invalid symbol found");
    return std::strcmp(symbol, text) < 0;
}

const char* intern(tSymTab& table, const char* text)
{
    const auto place =
        std::lower_bound(table.symbols.begin(), table.symbols.end(), text, sortsBefore);
    if (place != table.symbols.end() && std::strcmp(*place, text) == 0)
        return *place;

    const char* symbol = table.pages.Store(text);
    table.symbols.Insert(static_cast<int>(place - table.symbols.begin()), symbol);
    table.total += static_cast<int>(std::strlen(symbol));
    return symbol;
}

} // namespace

const char* getSymTabRef(tSymTab& table, const char* text, int length, bool upperCase)
{
    ++table.lookups;
    if (table.busy.exchange(true))
        failCollision(table);
    const ScopeExit leave([&] { table.busy = false; });

    if (!text)
        return nullptr;
    if (length == 0)
        return "";
    return upperCase ? intern(table, upperCased(text).c_str()) : intern(table, text);
}
