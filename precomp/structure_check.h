// Checks each finished statement: its brackets, and its place among functions and blocks.

#pragma once

#include "precomp/block_stack.h"

namespace precomp {

class AYaccClass;

struct Complaint {
    Diagnostic code;
    int line;
};

// One object follows a whole run, through all its files. Each check returns what is wrong, if
// anything.
class StructureCheck {
public:
    std::optional<Complaint> checkStatement(tTknString& statement, AYaccClass& checker);
    // For the end of the source, and the start of a function.
    std::optional<Complaint> checkAllClosed();

    bool isInFunction() const { return !functions_.IsEmpty(); }

private:
    using Verdict = tPrgStack::Verdict;

    Verdict checkPlace(tTknString& statement, AYaccClass& checker);
    Verdict checkLocal();
    Verdict countInFunction();

    tPrgStack controlBlocks_;
    // Nothing ends a function but the next one, so this stack only grows.
    tPrgStack functions_;
};

} // namespace precomp
