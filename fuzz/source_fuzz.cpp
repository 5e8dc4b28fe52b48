// executeZorviMem on three sections: a source, the header "a.ch" and the standard header.
// A source that starts with a blank is WUBO.

#include "fuzz/target.h"
#include "include/kormix.h"
#include "tests/support/files.h"

#include <array>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TempDir headers;
    Input input(data, size);
    const std::string source(input.takeSection());
    headers.write("a.ch", input.takeSection());
    headers.write("std.ch", input.rest());

    std::array<char, 4096> output;
    std::array<char, 256> errors;
    int length = -1;
    const int result = executeZorviMem(source.starts_with(' ') ? "a.wubo" : "a.prg", source.c_str(),
                                       headers.path().c_str(), output.data(), output.size(),
                                       &length, errors.data(), errors.size());

    const bool failed = result == KORMIX_ERRORS;
    require(failed == (std::strlen(errors.data()) > 0));
    if (failed)
        require(length == 0);
    else if (length < std::ssize(output))
        require(result == KORMIX_OK && output[length] == '\0');
    else
        require(result == KORMIX_OUTPUT_TOO_LONG);
    return 0;
}
