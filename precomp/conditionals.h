// The #ifdef and #ifndef levels that are open in one file.

#pragma once

#include <vector>

namespace precomp {

struct tIFDef {
    int line;
    bool skip;
    // Opened inside a region that is not taken, so that neither of its branches is.
    bool ignored;
};

class Conditionals {
public:
    bool isSkipping() const { return skipping_; }
    bool isEmpty() const { return levels_.empty(); }
    int innermostLine() const { return levels_.back().line; }

    void open(int line, bool taken)
    {
        levels_.push_back({line, skipping_ || !taken, skipping_});
        skipping_ = levels_.back().skip;
    }

    // These two need an open level.
    void switchBranch()
    {
        if (!levels_.back().ignored)
            skipping_ = levels_.back().skip = !skipping_;
    }

    void close()
    {
        levels_.pop_back();
        skipping_ = !levels_.empty() && levels_.back().skip;
    }

private:
    std::vector<tIFDef> levels_;
    bool skipping_ = false;
};

} // namespace precomp
