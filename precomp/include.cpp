/*
 * Creates the child that preprocesses one included file, and checks the nesting depth before that
 * child opens anything.
 */
#include "precomp/include.h"

#include "precomp/preprocessor.h"

namespace precomp {

tInclude::tInclude(int line, std::string_view name, QueltPreYaccClass& includer)
    : line_(line), name_(name), child_(new QueltPreYaccClass(&includer))
{
}

// Defined here because unique_ptr needs the child's complete class to delete it.
tInclude::~tInclude() = default;

bool tInclude::Preprocess()
{
    if (child_->includeDepth_ > QueltPreYaccClass::kMaxIncludeDepth)
        throwAssert("", 0, (translated("includes nested too deeply at ") + name_).c_str());
    return child_->readAndParse(name_.c_str(), nullptr);
}

} // namespace precomp
