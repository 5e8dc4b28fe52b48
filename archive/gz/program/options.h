// The program's command line.

#pragma once

#include <span>

// Fills in the codec's settings from the name that the program was called by, the GZIP variable
// and the options, and returns the file names. An option that only asks for a text, and a bad one,
// end the run.
std::span<char*> gzReadCommandLine(int argc, char** argv);
