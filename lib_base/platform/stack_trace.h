// The lines of getStackTrace (log.h).

#pragma once

#include <string>

// The line for one frame, from what backtrace_symbols says of it: "module(name+offset) [address]".
std::string describeStackFrame(int number, const char* symbol);
