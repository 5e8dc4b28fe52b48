#include "frontend/command_line.h"

#include "frontend/files.h"
#include "lib_base/lists.h"

#include <ranges>
#include <utility>

namespace {

std::string_view unquoted(std::string_view text)
{
    if (!text.starts_with('"') || !text.ends_with('"'))
        return text;
    text.remove_prefix(1);
    return text.substr(0, text.size() - 1);
}

// Line ends are part of the names that they touch.
void addListedSources(SourceList& sources, std::string_view listFile)
{
    tDiskManLocal disk;
    const std::optional<std::string> list = readWholeFile(disk, std::string(listFile));
    if (!list)
        return;
    if (list->empty())
        sources.emplace_back("");
    for (const auto name : std::views::split(*list, ';'))
        sources.emplace_back(std::string_view(name.begin(), name.end()));
}

struct OptionWord {
    std::string_view prefix;
    void (*take)(ToolOptions&, std::string_view rest);
};

// clang-format off
constexpr OptionWord kOptionWords[] = {
    {"@E",             [](ToolOptions& o, std::string_view rest) { o.requiredE = rest; }},
    {"@D",             [](ToolOptions& o, std::string_view rest) { o.requiredD = rest; }},
    {"@I",             [](ToolOptions& o, std::string_view rest) { o.instanceId = rest; }},
    {"@O",             [](ToolOptions& o, std::string_view rest) { o.outputDirectory = rest; }},
    {"-I",             [](ToolOptions& o, std::string_view rest) { o.includeDirs = unquoted(rest); }},
    {"@F",             [](ToolOptions& o, std::string_view rest) { o.sources.emplace_back(unquoted(rest)); }},
    {"@L",             [](ToolOptions& o, std::string_view rest) { addListedSources(o.sources, rest); }},
    {"-T",             [](ToolOptions& o, std::string_view) { o.trace = true; }},
    {"/DHTTPSEND",     [](ToolOptions& o, std::string_view) { o.httpSend = true; }},
    {"/ZJB_DEBUGINFO", [](ToolOptions& o, std::string_view) { o.pageDebugInfo = true; }},
    {"@@DEBUG",        [](ToolOptions& o, std::string_view) { o.debug = true; }},
    {"@@NOCAPTFATAL",  [](ToolOptions& o, std::string_view) { o.captureFatal = false; }},
};
// clang-format on

void takeWord(ToolOptions& options, const char* word)
{
    const std::string_view text = word;
    for (const OptionWord& option : kOptionWords) {
        if (text.starts_with(option.prefix))
            return option.take(options, text.substr(option.prefix.size()));
    }
    for (const tString& compileOption : tTokList(word, " "))
        options.compileOptions.Emplace(compileOption);
}

} // namespace

bool ParseCommandLine(int count, const char* const* words, ToolOptions& options)
{
    for (int i = 1; i < count; ++i) {
        if (words[i])
            takeWord(options, words[i]);
    }
    return !options.requiredE.empty() && !options.requiredD.empty() &&
           !options.instanceId.empty() && !options.sources.empty();
}

std::vector<std::string> SplitCommandLine(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    const auto endWord = [&] {
        if (!word.empty())
            words.push_back(std::exchange(word, {}));
        quoted = false;
    };

    for (const char c : text) {
        const bool isQuote = c == '"';
        const bool mayEndWord = isQuote ? quoted : !quoted;
        if (mayEndWord && delimiters.find(c) != delimiters.npos) {
            endWord();
        } else {
            word += c;
            quoted ^= isQuote;
        }
    }
    endWord();
    return words;
}
