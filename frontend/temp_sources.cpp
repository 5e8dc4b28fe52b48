/*
 * Turns sources into files that the preprocessor can read. A conversion rewrites the source in
 * memory, stores the result beside it under an extension from one table, and points the entry's
 * path at it, so that the next reader gets the converted file. The entry's madeBy mark later tells
 * the erasing functions which files to remove. CopySourceToTemp does without the table and makes
 * the last copy from whatever path it is given.
 */
#include "frontend/temp_sources.h"

#include "frontend/content_blocks.h"
#include "frontend/dialog_defs.h"
#include "frontend/files.h"
#include "frontend/messages.h"
#include "frontend/plain_text.h"
#include "lib_base/text/ascii.h"

#include <algorithm>

namespace {

struct ConvertedKind {
    Conversion conversion;
    std::string_view extension;
    std::string_view tempExtension;
    bool userPage = false;
    bool handedOver = false; // the converted file is the product: not preprocessed, not erased
};

// Read in both directions: by extension to convert, by tempExtension to find the kind again. The
// first match wins, so within one conversion neither column may repeat an entry.
constexpr ConvertedKind kConvertedKinds[] = {
    {Conversion::Page, ".zjb", ".zj_"},
    {.conversion = Conversion::Page,
     .extension = ".zcd",
     .tempExtension = ".zc_",
     .userPage = true},
    {Conversion::Content, ".djw", ".pw_"},
    {Conversion::Content, ".prg", ".pg_"},
    {Conversion::Content, ".djx", ".px_"},
    {Conversion::Content, ".wubo", ".pwubo_"},
    {.conversion = Conversion::Content,
     .extension = ".vjd",
     .tempExtension = ".pvjd_",
     .handedOver = true},
};

// `column` selects which of the two extensions is compared; both are stored with their dot.
const ConvertedKind* findKind(Conversion conversion, std::string_view ConvertedKind::*column,
                              std::string_view extension)
{
    for (const ConvertedKind& kind : kConvertedKinds) {
        if (kind.conversion == conversion && equalsIgnoringCase(kind.*column, extension))
            return &kind;
    }
    return nullptr;
}

// Writes `code` beside the source and puts that file in its place.
void storeConversion(const SourceList& sources, SourceEntry& source, const ConvertedKind& kind,
                     std::string_view code)
{
    // The name is built from `given`, so "a/x.prg" is written to "a/x.pg_".
    const PathParts parts = splitPath(source.given);
    std::string temp = parts.drive + parts.directory + parts.name + std::string(kind.tempExtension);
    source.failure = refuseToOverwrite(sources, temp);
    if (!source.failure.empty())
        return;

    tDiskManLocal disk;
    if (writeWholeFile(disk, temp, code) != WriteResult::Written) {
        source.failure = printed(cannotCopyMessage(source.given, temp));
        return;
    }
    // Path and mark change only after a complete write. A failed one leaves madeBy at None, and so
    // eraseTemps cannot take the user's own file for a temporary.
    source.path = std::move(temp);
    if (!kind.handedOver)
        source.madeBy = kind.conversion;
}

void eraseTemps(const SourceList& sources, Conversion conversion) noexcept
{
    tDiskManLocal disk;
    for (const SourceEntry& source : sources) {
        if (source.madeBy == conversion)
            eraseFile(disk, source.path);
    }
}

// How many lines precede the first one that is too long.
std::optional<int> findLongLine(std::string_view text)
{
    // A line of 4095 characters passes and one of 4096 does not. If the third line is the first
    // such, the result is 2.
    for (int line = 0; !text.empty(); ++line) {
        if (takeLine(text).size() >= kLineLimit)
            return line;
    }
    return std::nullopt;
}

} // namespace

// `path` copies `given`, which is initialised first because it is declared first.
SourceEntry::SourceEntry(std::string_view name) : given(trimmed(name)), path(given) {}

bool ConvertPageFiles(SourceList& sources, bool debugInfo, bool httpSend)
{
    tDiskManLocal disk;
    bool anyPage = false;
    for (SourceEntry& source : sources) {
        const PathParts parts = splitPath(source.path);
        const auto* kind = findKind(Conversion::Page, &ConvertedKind::extension, parts.extension);
        if (!kind)
            continue;
        // Set before the page is read, so a page that cannot be read counts too. It keeps its own
        // path and gets no failure here.
        anyPage = true;
        if (auto text = readRegularFile(disk, source.path)) {
            // The page's bare name becomes the function's name: "a/x.zjb" gives a function x.
            PageToCode(*text, parts.name, {debugInfo, httpSend, kind->userPage});
            storeConversion(sources, source, *kind, *text);
        }
    }
    return anyPage;
}

bool ConvertSourceFiles(SourceList& sources)
{
    tDiskManLocal disk;
    bool anyWritten = false;
    for (SourceEntry& source : sources) {
        const auto* kind = findKind(Conversion::Content, &ConvertedKind::extension,
                                    splitPath(source.path).extension);
        if (!kind)
            continue;
        // A source without content blocks keeps its path, and nothing is written for it.
        if (auto text = readRegularFile(disk, source.path); text && ExpandContentBlocks(*text)) {
            storeConversion(sources, source, *kind, *text);
            anyWritten |= source.failure.empty();
        }
    }
    return anyWritten;
}

void ErasePageTemps(const SourceList& sources) noexcept
{
    eraseTemps(sources, Conversion::Page);
}

void EraseSourceTemps(const SourceList& sources) noexcept
{
    eraseTemps(sources, Conversion::Content);
}

std::string_view kindBehindTemp(Conversion conversion, std::string_view extension)
{
    const auto* kind = findKind(conversion, &ConvertedKind::tempExtension, extension);
    // The dot is dropped, so ".pg_" gives "prg", while ".pvjd_" gives nothing because that file is
    // handed over. The view points into the constant table and stays valid.
    return kind && !kind->handedOver ? kind->extension.substr(1) : "";
}

std::string refuseToOverwrite(const SourceList& sources, const std::string& target)
{
    if (!tDiskManLocal().FileExists(target.c_str(), 0, /*lowerCase=*/false))
        return {};
    // Compared with `given` and not with `path`: a file that a conversion wrote is no obstacle,
    // only one that the user named.
    const auto victim = std::ranges::find_if(
        sources, [&](const SourceEntry& source) { return isSameFile(source.given, target); });
    return victim == sources.end() ? "" : printed(sameFileMessage(victim->given, target));
}

CopyResult CopySourceToTemp(tDiskManAbs& disk, const std::string& source, const std::string& target,
                            Descriptor& held)
{
    // Checked before anything is written, since writing the target would destroy the source. Names
    // that differ only in case are refused as well.
    if (equalsIgnoringCase(source, target) || isSameFile(source, target))
        return {printed(sameFileMessage(source, target))};

    std::optional<std::string> text = readRegularFile(disk, source);
    if (!text)
        return {printed(cannotCopyMessage(source, target))};

    const DialogDefs dialogs = ConvertDialogDefs(*text, std::time(nullptr));
    if (dialogs == DialogDefs::BadHex)
        return {printed(badDialogCodeMessage(source))};
    // Measured after the dialogs are decoded, because the limit applies to the lines that are
    // written. Until here all work is in memory, so a refused source leaves the target untouched.
    if (const auto line = findLongLine(*text))
        return {printed(longLineMessage(source, *line))};
    if (writeAndHold(disk, target, withCrLf(*text), held) != WriteResult::Written)
        return {printed(cannotCopyMessage(source, target))};
    return {"", dialogs == DialogDefs::Replaced};
}
