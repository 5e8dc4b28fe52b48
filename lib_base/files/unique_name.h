// A file name that no other thread or process builds at the same moment.

#pragma once

#include <span>

// The library's directory, `text`, the version, the local time, the thread and the process, as in
// "/opt/lib/dump_1.0.0_rel_19991231_235958_4712_4711", and a NUL. Returns the length; 0, with
// nothing written, when there is no text or the name does not fit.
int buildUniqueName(const char* text, std::span<char> out);
