// What a program that has loaded the library sees of it, and of itself.

#pragma once

#include "lib_base/scope.h"
#include "lib_base/stringz.h"
#include "tests/robustness/fault.h"
#include "tests/support/files.h"

#include <cstdio>
#include <functional>
#include <sys/types.h>

// The result of a call, with its output or else its errors.
struct Answer {
    int result;
    std::string text;

    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Answer& answer);

// Works in an empty directory. Its include directory "inc" holds the standard header, "shop.ch"
// and the compressed "packed.ch".
class Host : public testing::Test {
protected:
    // Sources that between them use all the headers and every stage of the engine.
    static const char* const kGoodSource;
    static const char* const kSourceWithSyntaxError; // stops the parser, inside a header
    static const char* const kCircularSource;        // stops the writer
    static const char* const kSourceWithAssertion;   // includes a damaged header
    static const char* const kPage;

    Host();
    ~Host() override;

    // Both calls print nothing, and run with `fault` as the heap's.
    Answer callInMemory(const char* name, const char* source, Fault* fault = nullptr) const;
    int callTool(const std::string& words, Fault* fault = nullptr) const;

    const TempDir dir;

private:
    const WorkingDirectory inside_{dir.path()};
    const ScopedValue<int> limit_{maxStringSize, kDefaultMaxStringSize}; // the tool lowers it
    FILE* const nowhere_ = std::fopen("/dev/null", "w");
};

long openDescriptors();

// Runs `work` in a copy of this process, whose failed expectations are printed as usual.
pid_t startChild(const std::function<void()>& work);

// Waits for the child. False if it crashed or an expectation of it failed.
bool childPassed(pid_t child);
