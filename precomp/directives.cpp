// The directives. A header's rules go into the tables at once, and so apply from the first line of
// the source. The rules of the main source wait on their lines for the writer.
//
// #undef, #error and #stdout are read and have no effect.

#include "precomp/preprocessor.h"

#include "lib_base/text/format.h"
#include "preprocessor.y.rules.h"

namespace precomp {
namespace {

// Whether the last search for the standard header, by any object, failed. A saved state is then
// not to be trusted.
bool standardHeaderMissing = false;

TokenList takeTokens(Payload& payload)
{
    return std::move(payload.tokens);
}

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

void QueltPreYaccClass::include(Production, Payload&)
{
    const tSpcString* name = payloadOf(tables::kIncludeName).token.get();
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

void QueltPreYaccClass::define(Production production, Payload&)
{
    const bool hasValue = production == Production::DefineWithValue;
    tTknString& line = enterLineOf(0);
    line.isRuleLine |= hasValue;
    TokenList value = hasValue ? takeTokens(payloadOf(tables::kDefineValue)) : TokenList();
    if (auto& name = payloadOf(tables::kDefineName).token) {
        if (!hasValue)
            value.Emplace("1");
        auto rule = std::make_unique<tTranslate>(kExactKey, *name, value);
        dropToken(name);
        addDefine(std::move(rule), line);
    }
}

void QueltPreYaccClass::defineFunction(Production production, Payload&)
{
    const bool hasValue = production == Production::DefineFunctionWithValue;
    tTknString& line = enterLineOf(0);
    line.isRuleLine |= hasValue;
    TokenList value = hasValue ? takeTokens(payloadOf(tables::kFunctionValue)) : TokenList();
    addDefine(std::make_unique<tTranslate>(kExactKey, textOf(tables::kDefineName),
                                           takeTokens(payloadOf(tables::kParameters)), value),
              line);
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
    // The quick test spares the search: a header is mostly read before the source has any.
    if (PendingDefines().MayMatch(rule->Key())) {
        if (const Rules earlier = PendingDefines().FindRangeExact(rule->Key()); !earlier.empty()) {
            PendingDefines().Remove(*earlier.front());
            earlier.front()->definingLine->pendingDefine.reset();
        }
    }
    DefineTable().Redefine(std::move(rule));
}

void QueltPreYaccClass::finishRule(Production production, Payload&)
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

// Conditionals act in regions that are not taken too, where they keep count of the levels.
void QueltPreYaccClass::ifdefDirective(Production, Payload&)
{
    const bool wasSkipping = conditionals_.isSkipping();
    Ifdef(payloadOf(tables::kConditionName).token.get(), lineOf(0));
    markConditionalLine(wasSkipping);
}

void QueltPreYaccClass::ifndefDirective(Production, Payload&)
{
    const bool wasSkipping = conditionals_.isSkipping();
    Ifndef(payloadOf(tables::kConditionName).token.get(), lineOf(0));
    markConditionalLine(wasSkipping);
}

void QueltPreYaccClass::elseDirective(Production, Payload&)
{
    const bool wasSkipping = conditionals_.isSkipping();
    Else(lineOf(0));
    markConditionalLine(wasSkipping);
}

void QueltPreYaccClass::endifDirective(Production, Payload&)
{
    const bool wasSkipping = conditionals_.isSkipping();
    Endif(lineOf(0));
    markConditionalLine(wasSkipping);
}

void QueltPreYaccClass::markConditionalLine(bool wasSkipping)
{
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
