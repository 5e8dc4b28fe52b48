// Generated code says which source line it stands for through two pseudo-calls. They pass the
// preprocessor like any other statement and become #line markers in its output.

#pragma once

#include <string>
#include <string_view>

// The code that follows stands for no line of the source.
inline constexpr std::string_view kIgnoreLineCall = "__IGNOREDEBUGLINE__()";

// The call saying that the code that follows stands for `line`.
std::string synchronizeCall(int line);

// The preprocessor's `output` with both calls turned into markers, and with `sourceName` wherever
// it named the temporary copy, in any letter case.
std::string resolveLineMarkers(std::string_view output, std::string_view tempName,
                               std::string_view sourceName);
