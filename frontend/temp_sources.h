// A source reaches the preprocessor through temporary files. Pages and sources with content blocks
// are first converted into a file beside them; then every source is copied once more, with its
// dialog definitions decoded and its line ends made uniform.

#pragma once

#include "frontend/pages.h"
#include "lib_base/diskman.h"
#include "lib_base/files/descriptor.h"

#include <string>
#include <string_view>
#include <vector>

enum class Conversion { None, Page, Content };

struct SourceEntry {
    explicit SourceEntry(std::string_view name);

    std::string given;                    // as the user named it, less the blanks around it
    std::string path;                     // what to preprocess: `given` or its conversion
    Conversion madeBy = Conversion::None; // None unless this run wrote `path`
    std::string failure;                  // why the conversion it needs could not be written
};

using SourceList = std::vector<SourceEntry>;

// Converts each ".zjb" and ".zcd" page that can be read. True when the list holds a page.
bool ConvertPageFiles(SourceList& sources, bool debugInfo, bool httpSend);

// Converts each source that has content blocks. True when it wrote a file.
bool ConvertSourceFiles(SourceList& sources);

// Each erases the files that its conversion wrote, except that a ".pvjd_" file stays.
void ErasePageTemps(const SourceList& sources) noexcept;
void EraseSourceTemps(const SourceList& sources) noexcept;

// The kind of source, such as "prg", that `conversion` gives a temporary with this extension.
// Empty when there is none.
std::string_view kindBehindTemp(Conversion conversion, std::string_view extension);

// Why `target` must not be written, if it is one of the files that the user named; else empty.
// The reason has been printed.
std::string refuseToOverwrite(const SourceList& sources, const std::string& target);

struct CopyResult {
    std::string failure; // the reason, already printed; empty when the copy was made
    bool hadDialogs = false;
};

// Lines must be shorter than this.
inline constexpr size_t kLineLimit = 4096;

// Copies `source` to `target` through ConvertDialogDefs, with CR LF after every line. A copy that
// fails leaves no part of itself behind. One that was made stays in `held`, as writeAndHold
// leaves it, until it has been read.
CopyResult CopySourceToTemp(tDiskManAbs& disk, const std::string& source, const std::string& target,
                            Descriptor& held);
