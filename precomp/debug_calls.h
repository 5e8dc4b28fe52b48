// Generated code says which line of its source it stands for through two calls. They pass the
// preprocessor almost like any other statement, and the command-line tool turns them into #line
// markers.

#pragma once

#include <string_view>

namespace precomp {

// NAME(): what follows stands for no line.
inline constexpr std::string_view kIgnoreLineName = "__IGNOREDEBUGLINE__";

// NAME(n): what follows stands for line n.
inline constexpr std::string_view kSynchronizeName = "__SYNCHRONIZEDEBUG__";

} // namespace precomp
