// The codec as a command-line program: compresses files to ".gz" files and back, lists and tests
// them, or filters standard input to standard output. "-h" prints the options.

#pragma once

// Never returns: throws the exit status as an int, 0 for success, 1 for an error and 2 for a
// warning. May reorder `argv`. While it runs, an interrupt, a termination or a hang-up removes the
// half-written output and ends the whole process with status 1.
[[noreturn]] void gzMain(int argc, char** argv);
