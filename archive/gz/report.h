// How the codec speaks, and how it stops.
//
// A run never returns to the operating system: it ends by throwing its exit status as an int, which
// the driver catches.

#pragma once

#include "archive/gz/state.h"

#include <cstdio>

// Prints to the console, or to standard error while standard output carries data. Keeps errno.
[[gnu::format(printf, 1, 2)]] void gzPrint(const char* format, ...);

// Prints to standard error. Keeps errno.
[[gnu::format(printf, 1, 2)]] void gzPrintAside(const char* format, ...);

// gzPrintAside for a failure that the run survives. The exit status becomes Error.
[[gnu::format(printf, 1, 2)]] void gzComplain(const char* format, ...);

// gzPrint, unless quiet, and gzNoteWarning.
[[gnu::format(printf, 1, 2)]] void gzNotice(const char* format, ...);

// The exit status becomes Warning, unless it is already Error.
void gzNoteWarning();

// gzNotice in the usual form: the program, the input, "warning" and the two texts.
void gzWarning(const char* first, const char* second);

// The system's message for a call on the file `name` that has just failed. `severity` is noted in
// the exit status; a warning is not printed when quiet.
void gzReportSystemError(const char* name, GzStatus severity);

// The ratio as a percentage with one decimal, in six columns.
void gzDisplayRatio(int64_t numerator, int64_t denominator, FILE* stream);

// These print their message and abort the run.
[[noreturn]] void gzError(const char* message);
[[noreturn]] void gzReadError(); // a clear errno means that the input ended too soon
[[noreturn]] void gzUnexpectedEnd();
[[noreturn]] void gzWriteError();

// Removes a half-written output file and exits with Error.
[[noreturn]] void gzAbort();

// Frees what the run holds and throws `status` as an int.
[[noreturn]] void gzExit(GzStatus status);

// Closes and removes the output file if it is half written. Safe in a signal handler.
void gzDiscardOutput();

// malloc that aborts the run in place of returning null.
void* gzAlloc(unsigned size);
