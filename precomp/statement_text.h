// The text of a finished statement.

#pragma once

#include "precomp/source_line.h"

#include <string>

namespace precomp {

// Appends to `text` the statement's own tokens as the compiler is to read them.
void spellStatement(const tTknString& statement, std::string& text);

} // namespace precomp
