// The record of one #include, or of the standard header.

#pragma once

#include <memory>
#include <string>
#include <string_view>

class TMemoryStream;

namespace precomp {

class QueltPreYaccClass;

class tInclude {
public:
    // `name` is as written, and `line` is 0 for the standard header.
    tInclude(int line, std::string_view name, QueltPreYaccClass& includer);
    // A record for Load to fill.
    explicit tInclude(QueltPreYaccClass& includer) : tInclude(0, {}, includer) {}
    ~tInclude();

    const std::string& Name() const { return name_; }
    // The object that preprocesses the file.
    QueltPreYaccClass& Child() const { return *child_; }

    // Reads and parses the file. False when it is a header that a WUBO source may do without; any
    // other failure is thrown.
    bool Preprocess();

    void Save(TMemoryStream& stream) const;
    void Load(TMemoryStream& stream);

private:
    int line_;
    std::string name_;
    std::unique_ptr<QueltPreYaccClass> child_;
};

} // namespace precomp
