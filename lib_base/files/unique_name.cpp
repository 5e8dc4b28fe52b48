#include "lib_base/files/unique_name.h"

#include "lib_base/platform/clock.h"
#include "lib_base/platform/process.h"
#include "lib_base/text/c_strings.h"
#include "lib_base/text/format.h"

#include <unistd.h>

namespace {

std::string compactTimestamp()
{
    const std::tm now = calendarNow();
    char text[sizeof("19991231_235958")];
    return {text, std::strftime(text, sizeof(text), "%Y%m%d_%H%M%S", &now)};
}

} // namespace

int buildUniqueName(const char* text, std::span<char> out)
{
    if (!text || !*text)
        return 0;
    const std::string name =
        formatText("%s%s_%s_rel_%s_%u_%u", ModuleDirectory().c_str(), text, KORMIX_VERSION,
                   compactTimestamp().c_str(), static_cast<unsigned>(gettid()),
                   static_cast<unsigned>(getpid()));
    if (name.size() >= out.size())
        return 0;
    copyCut(name, out);
    return static_cast<int>(name.size());
}
