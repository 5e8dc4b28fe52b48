// A page is markup with code between "<%" and "%>" and expressions between "<%=" and "%>".
// It is converted to a function of the language that builds the markup and returns it.

#pragma once

#include <string>
#include <string_view>

struct PageOptions {
    bool debugInfo = false; // tie the generated lines to the page's, see line_markers.h
    bool httpSend = false;  // send the response piece by piece
    bool userPage = false;  // a USERHTML function in place of an HTML function
};

// Replaces the page `text` by the code of a function called `name` and returns its length.
size_t PageToCode(std::string& text, std::string_view name, PageOptions options);

// Whether `text` holds a "<%=" and, behind it, a "%>".
bool HasInlineExpr(std::string_view text);

// An expression that joins the text of `line` with the values of its inline expressions.
std::string ExpandInlineExpr(std::string_view line);
