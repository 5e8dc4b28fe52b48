// From a command line to words, and from words to the tool's options. kormix.h lists the options.

#pragma once

#include "frontend/temp_sources.h"
#include "lib_base/arrays.h"
#include "lib_base/stringz.h"

#include <string>
#include <string_view>
#include <vector>

struct ToolOptions {
    SourceList sources;                 // @F and @L
    tAutoArray<tString> compileOptions; // the words that mean nothing to the tool itself
    std::string instanceId = "0";       // @I
    std::string outputDirectory;        // @O
    std::string includeDirs;            // -I
    bool trace = false;                 // -T
    bool httpSend = false;              // /DHTTPSEND
    bool pageDebugInfo = false;         // /ZJB_DEBUGINFO

    // Callers pass these, and nothing depends on what they say.
    std::string requiredE;    // @E
    std::string requiredD;    // @D
    bool debug = false;       // @@DEBUG
    bool captureFatal = true; // cleared by @@NOCAPTFATAL
};

// Reads words[1] to words[count - 1], of which any may be null. True when the run may proceed.
bool ParseCommandLine(int count, const char* const* words, ToolOptions& options);

// The words of `text`, none of them empty. Delimiters between double quotes do not count, and the
// quotes stay in the word, except for a closing one that is itself a delimiter.
std::vector<std::string> SplitCommandLine(std::string_view text, std::string_view delimiters);
