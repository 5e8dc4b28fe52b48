// A content block assigns literal text to a variable:
//
//     BEGINCONTENT VAR cHtml [OPTIMIZE]
//         <p>Total: %Exp:cTotal%</p>
//     ENDCONTENT
//
// Each of its lines becomes one line of code, so that line numbers still hold.

#pragma once

#include <string>
#include <string_view>

// Whether `text` closes at least one block. If it does, and leaves none open, it is replaced by
// its expansion, with LF line ends.
bool ExpandContentBlocks(std::string& text);

// `line`, fit to stand between single quotes, with each "%Exp:expression%" spliced in.
std::string ExpandContentExpr(std::string_view line);
