// The command-line tool. kormix.h describes its options, its files and its results.

#pragma once

#include "lib_base/stringz.h"
#include "precomp/preprocessor.h"

// words[0], the program's name, is not read, and any word may be null. Once the options are
// accepted maxStringSize is lowered, and it stays so.
int ToolMain(int count, const char* const* words);

// Preprocesses the object's source files into `output`. `errors`, which has been printed, says
// why if that failed.
void RunPreprocessor(precomp::QueltPre16& preprocessor, tString& output, tString& errors);
