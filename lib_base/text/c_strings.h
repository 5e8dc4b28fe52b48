// Helpers for NUL-terminated texts, which work in place or into the caller's buffer.

#pragma once

#include <span>
#include <string_view>

// As much of `text` as fits, and a NUL; nothing for an empty buffer. `text` may lie in the buffer.
void copyCut(std::string_view text, std::span<char> buffer);

// The decimal number that `text` starts with, after any white space; 0 when there is none.
int leadingNumber(std::string_view text);

bool endsWithLineEnd(const char* text);
// Takes up to two CR or LF characters off the end.
void chompLineEnd(char* text);

// Takes the blanks off both ends.
void trimText(char* text);

// The Latin-1 letters A with tilde, C with cedilla and I with acute, in both cases, become plain
// ones. Returns 0.
int unaccentText(char* text);

// Ends a directory's path with the kind of separator it used last, and returns its length. Left
// alone are a path without separators, one whose last part has a '.', and one that fills the
// buffer to within two bytes.
int addTrailingSeparator(char* path, int size);

// A token is a run of characters other than `delimiters`. Tokens are numbered from 0.
int countTokens(const char* text, const char* delimiters);

// Returns 0 when the token was copied. When there is none, it does not fit, or there are no
// delimiters, `token` is empty and the result is 1.
int getToken(const char* text, const char* delimiters, int index, char* token, int size);

// The same for the number that a token of up to 59 characters starts with.
int getTokenInt(const char* text, const char* delimiters, int index, int* number);

// The tokens from `first` on, as far as they fit, with a blank before each from the third of the
// text on: made for the arguments after a command. Returns 1 when it stops at token 0 or 1, else 0.
int joinTokens(const char* text, const char* delimiters, int first, char* joined, int size);
