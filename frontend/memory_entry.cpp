// executeZorviMem: one source text in, its output or its errors out, and nothing left behind.

#include "include/kormix.h"

#include "frontend/compile_options.h"
#include "frontend/last_resort.h"
#include "frontend/run.h"
#include "lib_base/lists.h"
#include "lib_base/scope.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/c_strings.h"

namespace {

struct CallerBuffer {
    char* bytes;
    int size;

    bool holds(const tString& text) const { return bytes && text.Length() < size; }

    // As much as fits, and a NUL.
    void fill(std::string_view text) const
    {
        if (bytes && size > 0)
            copyCut(text, {bytes, static_cast<size_t>(size)});
    }
};

void addIncludeDirs(precomp::QueltPre16& preprocessor, const char* list)
{
    for (const tString& piece : tTokList(list, ";")) {
        if (!piece.IsBlank())
            preprocessor.IncludeDirs().Emplace(trimmed(piece));
    }
}

// It is the first ".wubo" that must end the name.
bool isWuboName(std::string_view name)
{
    constexpr std::string_view kExtension = ".WUBO";
    const size_t found = upperCased(name).find(kExtension);
    return found != name.npos && found + kExtension.size() == name.size();
}

// What escapes from the engine, other than an assertion, is reported as unknown.
struct UnknownEngineFailure {};

void runEngine(precomp::QueltPre16& preprocessor, const char* fileName, std::string_view source,
               tString& output, tString& errors)
{
    try {
        if (preprocessor.PreprocessText(fileName, source, errors))
            writeOutputOrError(preprocessor, preprocessor.BaseName(), output, errors);
    } catch (const std::exception&) {
        throw UnknownEngineFailure();
    }
}

int PreprocessInMemory(const char* fileName, const char* source, const char* includeDirs,
                       CallerBuffer out, int& outSize, CallerBuffer err)
{
    outSize = 0;
    out.fill("");
    err.fill("");
    if (!source)
        return KORMIX_NO_SOURCE;
    if (!fileName)
        fileName = "mem.wubo";

    const ScopedValue mode(inMemoryMode, true);
    const ScopedValue limit(maxStringSize, kRunMaxStringSize);

    precomp::QueltPre16 preprocessor;
    ApplyCompileOptions(preprocessor, {}, /*inMemory=*/true);
    if (includeDirs)
        addIncludeDirs(preprocessor, includeDirs);
    preprocessor.SetWuboMode(isWuboName(fileName));

    tString output;
    tString errors;
    runEngine(preprocessor, fileName, source, output, errors);
    if (!errors.IsEmpty()) {
        err.fill(errors);
        return KORMIX_ERRORS;
    }

    outSize = output.Length();
    if (!out.holds(output))
        return KORMIX_OUTPUT_TOO_LONG;
    out.fill(output);
    return KORMIX_OK;
}

} // namespace

int executeZorviMem(const char* fileName, const char* source, const char* includeDirs, char* outBuf,
                    int outLen, int* outSize, char* errBuf, int errLen)
{
    const CallerBuffer err{errBuf, errLen};
    int unwantedSize;
    return guarded(
        [&] {
            return PreprocessInMemory(fileName, source, includeDirs, {outBuf, outLen},
                                      outSize ? *outSize : unwantedSize, err);
        },
        [&](const char* reason) { err.fill(reason); });
}
