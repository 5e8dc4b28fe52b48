// Options that come from an environment variable.

#pragma once

// Puts the blank-separated words of `variable` between the program's name and its other arguments.
// The words and the new vector belong to the codec's state until gzExit. Returns the text that
// holds the words, or null, with nothing changed, when there are none.
char* gzAddEnvOptions(int& argc, char**& argv, const char* variable);
