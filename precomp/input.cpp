// Brings a text into the object and parses it. An error in a header travels up through the parsers
// of the files that include it, and only the root turns it into an error text.

#include "precomp/preprocessor.h"

#include "precomp/grammar/grammars.h"
#include "precomp/source_text.h"

#include <optional>

namespace precomp {
namespace {

constexpr std::string_view kAddedLineEnd = "\r\n";

// The runtime's message for an invalid token has a line of its own, but the error record needs one
// too.
class LocatingLexer final : public QueltPreLexClass {
public:
    LocatingLexer(SSLexConsumer& consumer, int& errorLine)
        : QueltPreLexClass(consumer, preprocessorLexTable()), errorLine_(errorLine)
    {
    }

private:
    SSLexLexeme* invalidToken(SSLexConsumer& consumer) override
    {
        errorLine_ = std::max(1, static_cast<int>(consumer.lexemeLine()));
        return QueltPreLexClass::invalidToken(consumer);
    }

    int& errorLine_;
};

// Only when the ending stands nowhere else in the path.
bool endsInWubo(std::string_view path)
{
    const std::string lower = lowerCased(path);
    return std::ranges::any_of(std::array{".wubo", ".pwubo_"}, [&](std::string_view ending) {
        return lower.ends_with(ending) && lower.find(ending) == lower.size() - ending.size();
    });
}

bool isOptionalInWubo(std::string_view header)
{
    return std::ranges::any_of(std::array{"std.ch", "ZOKTADEF.CH", "ZOBRADEF.CH"},
                               [&](const char* name) { return equalsIgnoringCase(name, header); });
}

std::string withOneSlash(std::string_view directory)
{
    return std::string(directory.substr(0, directory.find_last_not_of('/') + 1)) + '/';
}

// The number of the text's last line, of `lineCount` in all: the line end that was added to the
// text makes a line of its own after one that had its end already.
int lastLineOf(std::string_view text, int lineCount)
{
    text.remove_suffix(std::min(text.size(), kAddedLineEnd.size()));
    const bool lastLineWasEnded = text.ends_with('\n') || text.ends_with('\r');
    return std::max(1, lineCount - int{lastLineWasEnded});
}

// The lines end at a CR as at an LF, but the lexer drops a CR, and counts lines by the LF alone.
// A CR that ends a line by itself therefore reaches the lexer as an LF: otherwise the line would
// run on into the next, and every later lexeme would name the line before its own. Nothing is
// copied for a text without such a CR, so CR LF text is lexed as it stands.
std::optional<std::string> withLoneCarriageReturnsAsLineFeeds(std::string_view text)
{
    std::optional<std::string> changed;
    for (size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
        if (text.substr(at + 1).starts_with('\n'))
            continue;
        if (!changed)
            changed.emplace(text);
        (*changed)[at] = '\n';
    }
    return changed;
}

// Runs `step`, and turns what it throws into an error text by way of `recordOf`, or as an
// assertion's text.
template <typename Step, typename RecordOf>
bool reportingFailure(tString& errorText, Step step, RecordOf recordOf)
{
    try {
        return step();
    } catch (const SSException& diagnostic) {
        errorText = recordOf(std::string_view(diagnostic.message()));
    } catch (tAssertException* thrown) {
        const std::unique_ptr<tAssertException> failure(thrown);
        errorText = assertionText(*failure) + '\n';
    }
    ConsolePrint("%s", errorText.c_str());
    return false;
}

} // namespace

bool QueltPreYaccClass::PreprocessText(const char* name, std::string_view source,
                                       tString& errorText)
{
    setFileName(name);
    file_.displayName = name;
    file_.text = tString(source);
    file_.text += kAddedLineEnd;

    return reportingFailure(
        errorText,
        [&] {
            parseText();
            return true;
        },
        [&](std::string_view text) { return errorRecord(name, ErrorLine(), text); });
}

bool QueltPreYaccClass::PreprocessFile(const char* path, const char* directory, tString& errorText)
{
    SetWuboMode(endsInWubo(path));
    const bool parsed = reportingFailure(
        errorText, [&] { return readAndParse(path, directory); },
        [&](std::string_view text) {
            const bool namesItsPlace = text.find("Error") != std::string_view::npos;
            return namesItsPlace ? std::string(text)
                                 : errorRecord(upperCased(lookupName()), ErrorLine(), text);
        });
    if (!parsed)
        leaveDirectory();
    return parsed;
}

void QueltPreYaccClass::setFileName(std::string_view name)
{
    file_.name = name;
    file_.parts = splitPath(name);
}

bool QueltPreYaccClass::readAndParse(const char* path, const char* directory)
{
    setFileName(path);
    if (!OpenInclude(directory)) {
        if (isIncluded() && root().wuboMode_ && isOptionalInWubo(path) && !file_.wasRefused)
            return false;
        ReportError(Diagnostic::FileNotFound, root().reading_.line, path);
    }
    parseText();
    return true;
}

bool QueltPreYaccClass::OpenInclude(const char* directory)
{
    file_.savedDirectory = CurrentDirectory();
    ChangeDirectory(directory ? directory : (file_.parts.drive + file_.parts.directory).c_str());
    if (!directory)
        return searchFile();

    if (*directory) {
        IncludeDirs().Insert(0, std::make_unique<tString>(directory));
        file_.foundDirectory = directory;
    }
    file_.displayName = file_.name;
    return readFile(file_.name);
}

// A file is looked for by its name alone: in the working directory, beside the main source, and in
// the include directories.
bool QueltPreYaccClass::searchFile()
{
    const auto findAt = [this](const std::string& directory) {
        if (!readFile(directory + lookupName()))
            return false;
        file_.foundDirectory = directory;
        file_.displayName = directory + lookupName();
        return true;
    };
    const auto findIn = [&](std::string_view directory) { return findAt(withOneSlash(directory)); };

    const std::string& besideSource = root().file_.foundDirectory;
    return findAt("") || (isIncluded() && !besideSource.empty() && findIn(besideSource)) ||
           std::ranges::any_of(IncludeDirs(), [&](const tString* dir) { return findIn(*dir); });
}

bool QueltPreYaccClass::readFile(const std::string& path)
{
    if (!(HasReadHook() ? ReadWithHook(path) : readSourceFile(disk_, path, file_.text))) {
        file_.wasRefused |= !HasReadHook() && wasRefused(disk_, path);
        return false;
    }
    inflateIfCompressed(file_.text);
    file_.text += kAddedLineEnd;
    return true;
}

void QueltPreYaccClass::parseText()
{
    file_.lines.Split(file_.text);
    reading_.words = &shared().texts;
    reading_.tokens = &CellPoolOf<tSpcString>::forThisThread();
    reading_.standardHeaderDue = !isIncluded() && includes_.IsEmpty();

    const auto changedText = withLoneCarriageReturnsAsLineFeeds(file_.text.view());
    SSLexStringConsumer consumer(changedText ? *changedText : file_.text.view(),
                                 ConsumerType::Text);
    LocatingLexer lexer(consumer, ErrorLine());
    reset();
    setLex(lexer);
    parseSource();

    leaveDirectory();
    if (!conditionals_.isEmpty()) {
        ErrorColumn() = 0;
        ReportError(Diagnostic::UnbalancedConditional, conditionals_.innermostLine());
    }
}

void QueltPreYaccClass::leaveDirectory()
{
    if (!file_.savedDirectory.IsEmpty())
        ChangeDirectory(file_.savedDirectory.c_str());
}

int QueltPreYaccClass::syntaxError(uint32_t, SSLexLexeme& lexeme)
{
    const bool isAtEnd = lexeme.token() == kEndToken;
    const int line = isAtEnd ? lastLineOf(file_.text.view(), file_.lines.Count())
                             : std::max(1, static_cast<int>(lexeme.line()));
    ErrorColumn() = static_cast<int>(lexeme.offset());
    ReportError(Diagnostic::SyntaxError, line);
}

} // namespace precomp
