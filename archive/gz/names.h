// File names, and the suffixes that mark a file as compressed.

#pragma once

#include <string>

// Folds the ASCII letters in place and returns `text`.
char* gzLowerCase(char* text);

// What follows the last slash, or all of `path`.
const char* gzBaseName(const char* path);

// Turns every dot but the last into an underscore.
void gzSimpleName(char* name);

// Where the configured suffix or a well-known one starts in `name`, in any case; null for none.
// A name that is nothing but a suffix has none.
const char* gzGetSuffix(const char* name);

// Makes the output name shorter, for a file system that will not take it as it is. A compressed
// file keeps its suffix, and has its real name saved inside it.
void shorten_name(std::string& name);
