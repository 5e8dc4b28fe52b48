#include "frontend/compile_options.h"

#include "lib_base/lists.h"

#include <array>
#include <cstdlib>
#include <optional>

using precomp::QueltPre16;

namespace {

constexpr size_t kSpellingSize = 2;
constexpr size_t kMaxDefinitionSize = 255;

void addSourceFile(QueltPre16& preprocessor, const char* path)
{
    preprocessor.SourceFiles().Emplace(path)->NormalizePath(/*lower=*/false);
}

void setStandardHeader(QueltPre16& preprocessor, const char* name)
{
    preprocessor.SetStandardHeader(name);
}

void addIncludeDirs(QueltPre16& preprocessor, const char* list)
{
    for (const tString& directory : tTokList(list, ";"))
        preprocessor.IncludeDirs().Emplace(directory);
}

void predefine(QueltPre16& preprocessor, const char* text)
{
    const std::string_view definition = std::string_view(text).substr(0, kMaxDefinitionSize);
    const size_t equals = definition.find('=');
    if (equals == definition.npos)
        preprocessor.Predefine(definition, std::nullopt);
    else
        preprocessor.Predefine(definition.substr(0, equals), definition.substr(equals + 1));
}

void ignore(QueltPre16&, const char*) {}

struct Option {
    std::array<const char*, 4> spellings;
    void (*apply)(QueltPre16&, const char* value);
};

// In order of precedence.
constexpr Option kOptions[] = {
    {{kSourceFileOption}, addSourceFile},       {{"/U", "/u", "-U", "-u"}, setStandardHeader},
    {{"/N", "/n", "-N", "-n"}, ignore},         {{"/S", "/s", "-S", "-s"}, ignore},
    {{"/I", "/i", "-I", "-i"}, addIncludeDirs}, {{"/P", "/p", "-P", "-p"}, ignore},
    {{"/D", "/d", "-D", "-d"}, predefine},
};

// Carries out the first option that is spelt within `searched`, which is a start of `word`.
bool applyFirstFound(QueltPre16& preprocessor, const tString& word, std::string_view searched)
{
    for (const Option& option : kOptions) {
        for (const char* spelling : option.spellings) {
            const size_t hit = spelling ? searched.find(spelling) : searched.npos;
            if (hit != searched.npos) {
                option.apply(preprocessor, word.c_str() + hit + kSpellingSize);
                return true;
            }
        }
    }
    return false;
}

} // namespace

void ApplyCompileOptions(QueltPre16& preprocessor, const tAutoArray<tString>& options,
                         bool inMemory)
{
    preprocessor.SSYacc::reset();
    preprocessor.Reset();
    preprocessor.SourceFiles().Clear();
    preprocessor.ClearBlockStacks();
    // The state after the standard header holds the header that these options name and the names
    // that they define, so it serves no later run with other options.
    preprocessor.SetKeepsStandardHeaderState(false);

    if (const char* directories = inMemory ? nullptr : std::getenv("INCLUDE"))
        addIncludeDirs(preprocessor, directories);

    // The start of a word decides, or "/I/usr/include" would be taken for "/u".
    for (const tString* word : options) {
        if (!applyFirstFound(preprocessor, *word, word->view().substr(0, kSpellingSize)))
            applyFirstFound(preprocessor, *word, *word);
    }
}
