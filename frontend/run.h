// What a run in memory and a run of the tool have in common.

#pragma once

#include "lib_base/stringz.h"
#include "precomp/preprocessor.h"

#include <string_view>

// The value of maxStringSize during a run, and so the limit of a source and of its output.
inline constexpr int kRunMaxStringSize = 16 * 1024 * 1024;

// Appends the output of the source that `preprocessor` has just parsed. A diagnostic or an
// assertion is printed and becomes the error text; a diagnostic's record says `recordName`.
void writeOutputOrError(precomp::QueltPre16& preprocessor, std::string_view recordName,
                        tString& output, tString& errors);
