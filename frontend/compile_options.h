// The options that concern the preprocessor itself: sources, the standard header, include
// directories and predefined names.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/stringz.h"
#include "precomp/preprocessor.h"

// The option that names a source file.
inline constexpr const char* kSourceFileOption = "-F";

// Resets `preprocessor` for a new run and carries out `options` in order. Unless `inMemory` is
// set, the directories of the INCLUDE variable come before theirs. The run keeps no state after
// its standard header, so a later run reads the header anew.
void ApplyCompileOptions(precomp::QueltPre16& preprocessor, const tAutoArray<tString>& options,
                         bool inMemory);
