// Writing the two calls of precomp/debug_calls.h, and turning them into #line markers.

#pragma once

#include <string>
#include <string_view>

// The call saying that the code that follows stands for no line of the source.
std::string ignoreLineCall();

// The call saying that the code that follows stands for `line`.
std::string synchronizeCall(int line);

// The preprocessor's `output` with both calls turned into markers, and with `sourceName` wherever
// it named the temporary copy, in any letter case.
std::string resolveLineMarkers(std::string_view output, std::string_view tempName,
                               std::string_view sourceName);
