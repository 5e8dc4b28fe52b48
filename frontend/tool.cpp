// Each source is copied to a temporary file, preprocessed by an object of its own, and written
// under working names. The results get their final names only once they are complete.

#include "frontend/tool.h"

#include "frontend/abl_converter.h"
#include "frontend/command_line.h"
#include "frontend/compile_options.h"
#include "frontend/files.h"
#include "frontend/line_markers.h"
#include "frontend/messages.h"
#include "frontend/run.h"
#include "include/kormix.h"
#include "lib_base/lists.h"
#include "lib_base/scope.h"
#include "lib_base/text/ascii.h"
#include "precomp/diagnostics.h"

#include <optional>
#include <unistd.h>

namespace {

constexpr std::string_view kAcceptedKinds[] = {"djw", "prg",  "djx", "zjb", "zjf", "zjg", "ppx",
                                               "ppp", "wubo", "zcd", "w",   "p",   "py"};

// One source on its way through the tool.
struct Job {
    std::string input;     // the file to copy, which is also what messages name
    std::string shownName; // what #line markers name
    std::string tempCopy;
    std::string outputFile, finalOutputFile;
    std::string errorFile, finalErrorFile;

    std::string output{};
    std::string errors{};

    // Another run in the same folder may copy its source to the same name: the copy stays held
    // until the engine has read it.
    Descriptor heldCopy{};
};

class Tool {
public:
    explicit Tool(ToolOptions& options) : options_(options) {}

    int run();

private:
    std::string kindOf(const std::string& extension) const;
    Job planJob(const std::string& input, const PathParts& parts, const std::string& kind) const;
    int processSource(const SourceEntry& source);
    std::string convertAbl(const SourceEntry& source, const Job& job,
                           std::optional<AblConversion>& abl) const;

    bool copyToTemp(Job& job);
    void preprocess(Job& job);
    void runEngine(Job& job);
    int storeResults(Job& job);
    bool publish(Job& job);
    int giveUp(const Job& job);

    bool renameFile(const std::string& from, const std::string& to);
    std::string joinedCompileOptions() const;

    template <typename... Arguments>
    void trace(const char* format, Arguments... arguments) const
    {
        if (options_.trace)
            ConsolePrint(format, arguments...);
    }

    ToolOptions& options_;
    tDiskManLocal disk_;
    bool pagesConverted_ = false;
    bool contentConverted_ = false;
};

int Tool::run()
{
    const ScopeExit eraseConversions([this] {
        ErasePageTemps(options_.sources);
        EraseSourceTemps(options_.sources);
    });
    pagesConverted_ = ConvertPageFiles(options_.sources, options_.pageDebugInfo, options_.httpSend);
    contentConverted_ = ConvertSourceFiles(options_.sources);
    maxStringSize = kRunMaxStringSize;

    int result = KORMIX_OK;
    for (const SourceEntry& source : options_.sources) {
        const int outcome = processSource(source);
        if (outcome == KORMIX_ERRORS)
            result = outcome;
        else if (outcome != KORMIX_OK)
            return outcome;
    }
    return result;
}

// A converted file counts as the kind that it was made from.
std::string Tool::kindOf(const std::string& extension) const
{
    std::string_view kind;
    if (pagesConverted_)
        kind = kindBehindTemp(Conversion::Page, extension);
    if (kind.empty() && (contentConverted_ || equalsIgnoringCase(extension, ".pwubo_")))
        kind = kindBehindTemp(Conversion::Content, extension);
    if (kind.empty() && !extension.empty())
        return extension.substr(1);
    return std::string(kind);
}

Job Tool::planJob(const std::string& input, const PathParts& parts, const std::string& kind) const
{
    const std::string home = parts.drive + parts.directory;
    std::string out = options_.outputDirectory.empty() ? home : options_.outputDirectory;
    if (out.empty())
        out = ".";
    if (!out.ends_with('/'))
        out += '/';

    return Job{
        .input = input,
        .shownName = pagesConverted_ || contentConverted_ ? home + parts.name + '.' + kind : input,
        .tempCopy = out + "zorvi" + options_.instanceId + parts.extension,
        .outputFile = out + parts.name + ".ppo",
        .finalOutputFile = out + parts.name + ".ppx_" + kind,
        .errorFile = out + parts.name + ".err" + kind,
        .finalErrorFile = out + parts.name + ".erx_" + kind,
    };
}

int Tool::processSource(const SourceEntry& source)
{
    const PathParts parts = splitPath(source.path);
    const std::string kind = kindOf(parts.extension);
    // Such a file is not preprocessed, but its conversion may have been the product.
    if (std::ranges::count(kAcceptedKinds, lowerCased(kind)) == 0)
        return source.failure.empty() ? KORMIX_OK : KORMIX_ERRORS;

    const bool isAbl = isAblExtension(parts.extension);
    Job job = planJob(isAbl ? ablResultOf(source.path) : source.path, parts, kind);
    std::optional<AblConversion> abl;
    job.errors = isAbl ? convertAbl(source, job, abl) : source.failure;

    // An earlier run's results would pass for this one's.
    removeAnyway(withSlashes(job.finalErrorFile).c_str());
    int result = KORMIX_ERRORS;
    const std::string finalOutputFile = withSlashes(job.finalOutputFile);
    const ScopeExit dropOutputOfFailure([&] {
        if (result != KORMIX_OK)
            removeAnyway(finalOutputFile.c_str());
    });

    if (!job.errors.empty() || !copyToTemp(job))
        return giveUp(job);
    preprocess(job);
    result = storeResults(job);
    return result;
}

// Runs the converter on an ABL source, and keeps what it wrote for as long as `abl` lasts. Gives
// why the source cannot go on, already printed, or nothing. In read-only mode the converter is not
// started: a program of its own, it would write all the same, and the source would fail there
// anyway, as every source does for want of its copy.
std::string Tool::convertAbl(const SourceEntry& source, const Job& job,
                             std::optional<AblConversion>& abl) const
{
    if (readOnlyMode())
        return printed(cannotCopyMessage(job.input, job.tempCopy));
    return abl.emplace(source.path, options_.includeDirs).failure();
}

bool Tool::copyToTemp(Job& job)
{
    job.errors = refuseToOverwrite(options_.sources, job.tempCopy);
    if (job.errors.empty())
        job.errors = CopySourceToTemp(disk_, job.input, job.tempCopy, job.heldCopy).failure;
    return job.errors.empty();
}

// Uses up the temporary copy.
void Tool::preprocess(Job& job)
{
    const ScopeExit eraseCopy([&] {
        job.heldCopy.close();
        if (!options_.trace)
            eraseFile(disk_, job.tempCopy);
    });
    trace("[TRACE] copying %s to %s...\n", job.input.c_str(), job.tempCopy.c_str());

    try {
        runEngine(job);
    } catch (tAssertException* thrown) {
        const std::unique_ptr<tAssertException> failure(thrown);
        job.errors = printed(precomp::assertionText(*failure) + '\n');
    }

    if (job.errors.empty())
        trace("[TRACE] generated lines %zu\n", job.output.size());
    else
        trace("[TRACE] pre-processor error msg %s\n", job.errors.c_str());
    job.output = resolveLineMarkers(job.output, withSlashes(job.tempCopy), job.shownName);
}

void Tool::runEngine(Job& job)
{
    tAutoArray<tString>& compileOptions = options_.compileOptions;
    compileOptions.Emplace(kSourceFileOption + job.tempCopy);
    const ScopeExit removeSource([&] { compileOptions.Delete(compileOptions.Count() - 1, 1); });
    trace("[TRACE] preprocessing... %s\n", joinedCompileOptions().c_str());

    precomp::QueltPre16 preprocessor;
    ApplyCompileOptions(preprocessor, compileOptions, /*inMemory=*/false);
    for (const tString& directory : tTokList(options_.includeDirs.c_str(), ";")) {
        preprocessor.IncludeDirs().Emplace(directory);
        trace("[TRACE] adding include paths %s...\n", directory.c_str());
    }

    tString output;
    tString errors;
    RunPreprocessor(preprocessor, output, errors);
    job.errors = errors;
    if (errors.IsEmpty())
        job.output = output;
}

int Tool::storeResults(Job& job)
{
    const WriteResult errorFile = writeWholeFile(disk_, job.errorFile, job.errors);
    if (errorFile != WriteResult::Written)
        job.errors += fileNotWrittenMessage(job.errorFile);

    trace("[TRACE] creating file %s...\n", job.outputFile.c_str());
    eraseFile(disk_, job.outputFile);
    const WriteResult outputFile = writeWholeFile(disk_, job.outputFile, job.output);
    if (outputFile == WriteResult::NotCreated) {
        printed(noOutputFileMessage(job.outputFile));
        return KORMIX_NO_OUTPUT_FILE;
    }
    if (errorFile == WriteResult::NotCreated) {
        printed(couldNotExecuteMessage(joinedCompileOptions()));
        return KORMIX_NO_ERROR_FILE;
    }

    if (outputFile == WriteResult::Incomplete)
        job.errors += fileNotWrittenMessage(job.outputFile);
    if (!job.errors.empty() || !publish(job)) {
        eraseFile(disk_, job.outputFile);
        return giveUp(job);
    }
    printed(sourceOkMessage(job.input));
    return KORMIX_OK;
}

bool Tool::publish(Job& job)
{
    trace("[TRACE] Renaming files %s to %s...", job.outputFile.c_str(),
          job.finalOutputFile.c_str());
    if (!renameFile(job.outputFile, job.finalOutputFile))
        job.errors = fileNotWrittenMessage(job.finalOutputFile);
    else if (!renameFile(job.errorFile, job.finalErrorFile))
        job.errors = fileNotWrittenMessage(job.finalErrorFile);
    return job.errors.empty();
}

// The reason may be the very directory that the error file belongs in. That is no cause to stop
// the other sources.
int Tool::giveUp(const Job& job)
{
    if (writeWholeFile(disk_, job.errorFile, job.errors) == WriteResult::Written)
        renameFile(job.errorFile, job.finalErrorFile);
    printed(sourceFailedMessage(job.input));
    return KORMIX_ERRORS;
}

bool Tool::renameFile(const std::string& from, const std::string& to)
{
    return disk_.FileRename(from.c_str(), to.c_str(), false, false) == 0;
}

std::string Tool::joinedCompileOptions() const
{
    std::string joined;
    for (const tString* option : options_.compileOptions)
        joined += *option;
    return joined;
}

} // namespace

int ToolMain(int count, const char* const* words)
{
    if (count == 2 && words[1] && equalsIgnoringCase(words[1], "-v")) {
        printed(versionBanner());
        return KORMIX_OK;
    }

    ToolOptions options;
    if (!ParseCommandLine(count, words, options)) {
        printed(badCommandLineMessage());
        return KORMIX_BAD_COMMAND_LINE;
    }
    return Tool(options).run();
}

void RunPreprocessor(precomp::QueltPre16& preprocessor, tString& output, tString& errors)
{
    tDiskManLocal disk;
    for (const tString* path : preprocessor.SourceFiles()) {
        const PathParts parts = splitPath(*path);
        if (!disk.FileExists(path->c_str(), 0, /*lowerCase=*/false))
            errors = printed(fileNotFoundMessage(parts.name));
        else if (const std::string directory = parts.drive + parts.directory;
                 preprocessor.PreprocessFile(path->c_str(), directory.c_str(), errors))
            writeOutputOrError(preprocessor, parts.name, output, errors);
        if (!errors.IsEmpty())
            return;
    }
}
