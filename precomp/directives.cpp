// The directives. A header's rules go into the tables at once, and so apply from the first line of
// the source. The rules of the main source wait on their lines for the writer.
//
// #undef, #error and #stdout are read and have no effect.

#include "precomp/preprocessor.h"

#include "lib_base/text/format.h"

namespace precomp {
namespace {

// Whether the last search for the standard header, by any object, failed. A saved state is then
// not to be trusted.
bool standardHeaderMissing = false;

// Places in the productions of #define.
constexpr int kDefineName = 1;
constexpr int kDefineValue = 2;
constexpr int kFunctionParameters = 2;
constexpr int kFunctionValue = 4;

} // namespace

void QueltPreYaccClass::includeStandardHeader()
{
    if (!standardHeaderMissing && RestorePCH())
        return;
    standardHeaderMissing = !includes_.Emplace(0, standardHeader_, *this)->Preprocess();
    if (standardHeaderMissing)
        includes_.Clear();
    StorePCH();
}

void QueltPreYaccClass::include(const tSpcString* name)
{
    if (!name || IsIncludeActive(*name))
        return;
    tTknString& line = enterLineOf(0);
    line.include = includes_.Emplace(reading_.line, *name, *this);
    line.include->Preprocess();
}

// Also true of a file that is still being read, or headers that include each other would never
// end. Headers are found by name alone, so another directory in front of it is the same header.
bool QueltPreYaccClass::IsIncludeActive(std::string_view name) const
{
    const PathParts parts = splitPath(name);
    for (const QueltPreYaccClass* reader = this; reader; reader = reader->includer_) {
        const bool isSameHeader =
            reader->isIncluded() && reader->lookupName() == parts.name + parts.extension;
        if (isSameHeader || reader->file_.name == name)
            return true;
    }
    return hasIncluded(name);
}

bool QueltPreYaccClass::hasIncluded(std::string_view name) const
{
    return std::ranges::any_of(includes_, [&](const tInclude* include) {
        return equalsIgnoringCase(include->Name(), name) || include->Child().hasIncluded(name);
    });
}

void QueltPreYaccClass::define(Production production)
{
    using enum Production;
    const bool hasValue = production == DefineWithValue || production == DefineFunctionWithValue;
    const bool isFunction = production >= DefineFunctionWithValue;
    const auto takeTokens = [this](int index) {
        const auto& tokens = payloadOf(index).tokens;
        return tokens ? std::move(*tokens) : TokenList();
    };

    tTknString& line = enterLineOf(0);
    line.isRuleLine |= hasValue;
    TokenList value =
        hasValue ? takeTokens(isFunction ? kFunctionValue : kDefineValue) : TokenList();
    if (isFunction) {
        addDefine(std::make_unique<tTranslate>(kExactKey, textOf(kDefineName),
                                               takeTokens(kFunctionParameters), value),
                  line);
    } else if (const auto& name = payloadOf(kDefineName).token) {
        if (!hasValue)
            value.Emplace("1");
        addDefine(std::make_unique<tTranslate>(kExactKey, *name, value), line);
    }
}

void QueltPreYaccClass::addDefine(std::unique_ptr<tBaseXChg> rule, tTknString& line)
{
    if (!isIncluded()) {
        rule->definingLine = &line;
        line.pendingDefine = std::move(rule);
        PendingDefines().Add(*line.pendingDefine);
        return;
    }

    // The main source's earlier definition would otherwise come into force after this later one.
    if (const Rules earlier = PendingDefines().FindRangeExact(rule->Key()); !earlier.empty()) {
        PendingDefines().Remove(*earlier.front());
        earlier.front()->definingLine->pendingDefine.reset();
    }
    DefineTable().Redefine(std::move(rule));
}

void QueltPreYaccClass::finishRule(Production production)
{
    if (!ruleBuilder_.isWellFormed()) {
        const std::string message = translated("invalid opt command line");
        throwAssert("", 0, formatText("%s%d", message.c_str(), lineOf(0)).c_str());
    }
    if (!ruleBuilder_.hasPattern())
        ReportError(Diagnostic::SyntaxError, lineOf(0));

    using enum Production;
    const KeyComparison comparison{.abbreviation =
                                       production == Command || production == Translate};
    if (production == Command || production == XCommand) {
        auto rule = std::make_unique<tCommand>(comparison, ruleBuilder_.take());
        tTknString& line = file_.lines.Line(lineOf(0));
        line.isRuleLine = true;
        if (isIncluded())
            CommandTable().Insert(std::move(rule));
        else
            line.pendingCommand = std::move(rule);
    } else {
        auto rule = std::make_unique<tTranslate>(comparison, ruleBuilder_.take());
        if (isIncluded())
            TranslateTable().Insert(std::move(rule));
        else
            file_.lines.Line(reading_.line).pendingTranslate = std::move(rule);
    }
}

void QueltPreYaccClass::actOnConditional(Production production)
{
    const bool wasSkipping = conditionals_.isSkipping();
    const int line = lineOf(0);
    switch (production) {
    case Production::Ifdef: Ifdef(payloadOf(1).token.get(), line); break;
    case Production::Ifndef: Ifndef(payloadOf(1).token.get(), line); break;
    case Production::ElseDirective: Else(line); break;
    default: Endif(line); break;
    }
    if (!wasSkipping)
        enterLineOf(0).isRuleLine = true;
}

// A name read in a region that is not taken has no token.
bool QueltPreYaccClass::isDefined(const tSpcString* name)
{
    return name &&
           !(DefineTable().FindRange(*name).empty() && PendingDefines().FindRange(*name).empty());
}

void QueltPreYaccClass::Else(int line)
{
    if (conditionals_.isEmpty())
        ReportError(Diagnostic::ElseWithoutIfdef, line);
    conditionals_.switchBranch();
}

void QueltPreYaccClass::Endif(int line)
{
    if (conditionals_.isEmpty())
        ReportError(Diagnostic::UnbalancedConditional, line);
    conditionals_.close();
}

} // namespace precomp
