// The engine is tested from outside: a source, perhaps some headers, and the text that comes out.

#pragma once

#include "precomp/preprocessor.h"
#include "tests/support/files.h"

#include <string>
#include <string_view>

// A temporary working directory with an include directory "inc", which holds an empty std.ch.
class Project {
public:
    Project() { addHeader("std.ch", ""); }

    void addHeader(std::string_view name, std::string_view text) const;
    const TempDir& directory() const { return directory_; }

    // The output, or else the error text. WUBO mode goes by the name.
    std::string preprocess(std::string_view source, const char* name = "main.prg") const;
    // The same with an object that the caller has prepared.
    std::string preprocess(precomp::QueltPre16& preprocessor, std::string_view source,
                           const char* name = "main.prg") const;

    // What `rules` make of `statement`, inside a function.
    std::string expand(std::string_view rules, std::string_view statement) const;

private:
    TempDir directory_;
    WorkingDirectory inDirectory_{directory_.path()};
};

struct Expansion {
    const char* rules;
    const char* statement;
    const char* expected;
};

// Also checks that the rules give the same from the standard header, and after a trip through
// the precompiled-header stream.
void expectExpansions(std::initializer_list<Expansion> expansions);

struct Example {
    std::string source;
    std::string expected;
};

void expectOutputs(std::initializer_list<Example> examples, const Project& project = {});

std::string repeated(std::string_view text, int count);
