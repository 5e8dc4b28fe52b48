// A dialog editor keeps its work in the source, as a comment block that ends with the dialog's
// code in hex:
//
//     //$BEGINDIALOGDEF_name
//     //$DIALOGCODE=6F446C67...
//     //$ENDDIALOGDEF_name
//
// The compiler is to see that code in the block's place.

#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

enum class DialogDefs { None, Replaced, BadHex };

// Replaces each definition in `text` by its code, and "__COMPTIMESTAMP__" by a literal of `now` in
// local time. With BadHex the text is left as it was.
DialogDefs ConvertDialogDefs(std::string& text, std::time_t now);

// The bytes that pairs of upper-case hex digits stand for; line ends between pairs are kept.
// Nothing when `hex` holds anything else.
std::optional<std::string> HexDecode(std::string_view hex);

// `code`, whose lines end with CR LF, with a call from line_markers.h before each statement: the
// one that activates the dialog stands for `line`, the others for none.
std::string InsertDebugLines(std::string_view code, int line);

// The line feeds in `text` up to and including position `index`.
int CountNewlines(std::string_view text, size_t index);
