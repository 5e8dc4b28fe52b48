// The life of the file that replaces an input file. A step that returns false has said why, and
// the input is then to be left alone.

#pragma once

// Derives the state's output name from its input name, by adding or removing a suffix.
bool gzMakeOutputName();

// Creates the file, readable by its owner alone, and marks it as half written. A file that is in
// the way is replaced with force, or if `mayAsk` and the user at the terminal agrees.
bool gzCreateOutput(bool mayAsk);

// A failure aborts the run.
void gzCloseOutput();

// Gives the finished file the input's times, mode and owner, and removes the input.
void gzReplaceInputByOutput();
