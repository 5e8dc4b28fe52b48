// Three ways to match a whole text against a pattern with wildcards.
//
// Each starts at the given positions. On a match `end`, if given, receives the position in the
// text where the pattern ended: for one that closes with a run wildcard, where that run begins.
// An empty pattern matches everything. The time is at worst the product of the two lengths.

#pragma once

// SQL's LIKE: '%' is any run of characters, '_' any one, and a backslash quotes the next.
bool likeMatch(const char* text, int textStart, const char* pattern, int patternStart,
               int* end = nullptr);

// File names: '*', '?', a backslash to quote, and sets such as [abc], [a-z] and [^0-9]. A ']'
// outside a set ends the match with success.
bool globMatch(const char* text, int textStart, const char* pattern, int patternStart,
               int* end = nullptr);

// Whether the character at `*textPosition` is in the set that starts at `*patternPosition`, just
// after its '['. If so, it is consumed and the pattern position rests on the closing ']'. An empty
// or unclosed set holds nothing.
bool globClassMatch(const char* text, int* textPosition, const char* pattern, int* patternPosition);

// '*' and '?' only, without regard to case.
bool wildMatch(const char* text, int textStart, const char* pattern, int patternStart,
               int* end = nullptr);
bool wildMatchText(const char* text, const char* pattern);
