// The language has no escape sequences, so a quote inside a literal that it delimits is spliced
// in by its character code.

#pragma once

#include <string>
#include <string_view>

// `text`, fit to stand between single quotes.
std::string EscapeSingleQuotes(std::string_view text);

// The quote to write `text` between. A text that holds both kinds is escaped for it.
char ChooseQuote(std::string& text);

// An expression whose value is `text`.
std::string literalOf(std::string_view text);
