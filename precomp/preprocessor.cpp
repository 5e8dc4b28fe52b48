// The preprocessor object's life, and what it shares with its children.

#include "precomp/preprocessor.h"

#include "precomp/grammar/grammars.h"

namespace precomp {

QueltPreYaccClass::QueltPreYaccClass()
{
    setTable(preprocessorYaccTable());
    reuseElements(); // every element is a tQueltPreStackElement
}

QueltPreYaccClass::QueltPreYaccClass(QueltPreYaccClass* includer) : QueltPreYaccClass()
{
    parent_ = &includer->root();
    includer_ = includer;
    includeDepth_ = includer->includeDepth_ + 1;
}

QueltPreYaccClass::~QueltPreYaccClass() = default;

void QueltPreYaccClass::Reset()
{
    shared_.reset();
    file_.lines.Clear();
    includes_.Clear();
    reading_ = {};
    conditionals_ = {};
    ruleBuilder_ = {};
    sql_ = {};
}

QueltPreYaccClass::Shared& QueltPreYaccClass::makeShared()
{
    root().shared_ = std::make_unique<Shared>();
    return *root().shared_;
}

AYaccClass& QueltPreYaccClass::makeChecker()
{
    return *(shared().checker = std::make_unique<AYaccClass>());
}

void QueltPreYaccClass::Predefine(std::string_view name, std::optional<std::string_view> value)
{
    TokenList tokens;
    if (value)
        tokens.Emplace(tString(*value));
    DefineTable().Insert(std::make_unique<tTranslate>(kExactKey, tString(name), tokens));
}

// The error record will name the root's file, so a header adds its own name and line to the text.
void QueltPreYaccClass::ReportError(Diagnostic code, int line, std::string_view name)
{
    ErrorLine() = line;
    throwDiagnostic(code, isIncluded() ? errorLocation(file_.displayName, reading_.line) : "",
                    name);
}

tString QueltPreYaccClass::CurrentDirectory()
{
    const auto& hook = root().hooks_.currentDirectory;
    return hook ? hook() : tString(disk_.GetCurrentDir());
}

// This changes a record of the object's own disk manager, never the directory of the process.
void QueltPreYaccClass::ChangeDirectory(const char* directory)
{
    if (const auto& hook = root().hooks_.changeDirectory)
        hook(directory);
    else
        disk_.ChangeDir(directory, /*lowerCase=*/true);
}

bool QueltPreYaccClass::ReadWithHook(const std::string& path)
{
    return HasReadHook() && root().hooks_.read(path.c_str(), file_.text);
}

} // namespace precomp
