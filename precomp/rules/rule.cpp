#include "precomp/rules/rule.h"

#include "precomp/rules/pattern.h"
#include "precomp/rules/result_markers.h"
#include "precomp/rules/rule_cells.h"

#include <algorithm>
#include <vector>

namespace precomp {
namespace {

using Chain = std::unique_ptr<tMatchMarker>;

// Stores a marker in the free link at the end of a chain, and returns the new free link.
Chain* extend(Chain* end, Chain marker)
{
    *end = std::move(marker);
    return &(*end)->next;
}

Chain word(const tString& text)
{
    return makeMarker(MarkerKind::Word, tSpcString(text));
}

Chain callPattern(std::string_view name, const TokenList& parameters)
{
    const bool holdsParenthesis = name.ends_with('(');
    if (holdsParenthesis)
        name.remove_suffix(1);

    Chain pattern;
    Chain* end = extend(&pattern, word(tString(name)));
    if (holdsParenthesis)
        end = extend(end, word("("));
    for (const tSpcString* parameter : parameters) {
        if (parameter != parameters.First())
            end = extend(end, word(","));
        end = extend(end, makeMarker(MarkerKind::Regular, *parameter));
    }
    extend(end, word(")"));
    return pattern;
}

Chain resultElement(const tSpcString& token, bool isParameter)
{
    Chain marker = makeMarker(isParameter ? MarkerKind::Result : MarkerKind::ResultWord, token);
    marker->blankBefore = token.HasBlankBefore();
    return marker;
}

Chain defineResult(const TokenList& parameters, const TokenList& value)
{
    Chain result;
    Chain* end = &result;
    for (const tSpcString* token : value) {
        const bool isParameter = std::ranges::any_of(
            parameters, [&](const tSpcString* name) { return name->view() == token->view(); });
        end = extend(end, resultElement(*token, isParameter));
    }
    return result;
}

// Such a result writes the same words wherever the rule applies.
bool isPlainWords(const tMatchMarker* chain)
{
    for (; chain; chain = chain->next.get())
        if (chain->Kind() != MarkerKind::ResultWord || chain->optionalHead ||
            !chain->children.IsEmpty())
            return false;
    return true;
}

bool replacesKeyByWords(const RuleTrees& trees)
{
    const tMatchMarker& pattern = *trees.pattern;
    return pattern.Kind() == MarkerKind::Word && !pattern.next && pattern.children.IsEmpty() &&
           isPlainWords(trees.result.get());
}

// A result of one word takes the place of the key in the key's own token, which saves a new token
// and the deletion of the old one, the most of what the rule would cost otherwise. The token ends
// up as a copy of the word would: with the spacing of the replaced text, standing apart if
// either did, and with no offset.
void becomeWord(tSpcString& token, const tSpcString& word, bool blankBefore)
{
    const bool apart = token.HasBlankBefore() || blankBefore;
    static_cast<tString&>(token) = word;
    token.type = word.type;
    token.stoodApart = word.stoodApart || apart;
    token.offset = 0;
}

using Cells = RuleCells<std::max({sizeof(tBaseXChg), sizeof(tTranslate), sizeof(tCommand)})>;

} // namespace

void* tBaseXChg::operator new(size_t size)
{
    return Cells::take(size);
}

void tBaseXChg::operator delete(void* cell)
{
    Cells::give(cell);
}

tBaseXChg::tBaseXChg(KeyComparison comparison, RuleTrees trees)
    : trees_(std::move(trees)), key_(trees_.pattern->token), comparison_(comparison),
      requiredWords_(requiredWords(*trees_.pattern, comparison)),
      replacesWordByWords_(replacesKeyByWords(trees_))
{
}

tBaseXChg::tBaseXChg(KeyComparison comparison, const tString& name, const TokenList& value)
    : key_(name), comparison_(comparison)
{
    if (value.Count() != 1) {
        trees_ = {word(name), defineResult({}, value)};
        requiredWords_ = requiredWords(*trees_.pattern, comparison_);
        replacesWordByWords_ = replacesKeyByWords(trees_);
        return;
    }
    // What the markers that this rule does without would say.
    word_.Assign(*value.First());
    keepsWord_ = true;
    requiredWords_.add(key_, comparison_);
    replacesWordByWords_ = true;
}

const RuleTrees& tBaseXChg::trees() const
{
    if (!trees_.pattern) [[unlikely]]
        trees_ = {word(key_), resultElement(word_, false)};
    return trees_;
}

int tBaseXChg::MatchMarkerCount() const
{
    int count = 0;
    forEachMarker(trees().pattern.get(), [&](const tMatchMarker&) { ++count; });
    return count;
}

void tBaseXChg::linkTrees()
{
    trees();
    linked_ = true;

    // A result marker links to the pattern's markers of its name, in written order. Sorting them
    // by length first settles most comparisons without reading a character.
    struct Named {
        std::string_view name;
        int place;
        tMatchMarker* marker;
    };
    const auto byName = [](std::string_view a, std::string_view b) {
        return a.size() != b.size() ? a.size() < b.size() : KeyComparison().order(a, b) < 0;
    };
    std::vector<Named> named;
    forEachMarker(trees_.pattern.get(), [&](tMatchMarker& marker) {
        if (!marker.IsLiteral())
            named.push_back({marker.token, static_cast<int>(named.size()), &marker});
    });
    std::ranges::sort(named, [&](const Named& a, const Named& b) {
        return byName(a.name, b.name) || (!byName(b.name, a.name) && a.place < b.place);
    });

    forEachMarker(trees_.result.get(), [&](tMatchMarker& marker) {
        marker.LinkClauseHead();
        for (const Named& namesake :
             std::ranges::equal_range(named, marker.token.view(), byName, &Named::name))
            marker.Link(*namesake.marker);
    });
}

int tBaseXChg::Try(Workspace& workspace, int start, tTknString& line)
{
    MatchContext context{line, workspace.checker, workspace.allowance, comparison_};
    tMatchMarker& pattern = *linkedTrees().pattern;
    if (start == kWholeStatement && !hasRequiredWords(pattern, context))
        return 0;

    pattern.Clear();
    line.SetCursor(std::max(start, 0));
    const int count = CountMatch(pattern, context);
    const bool leavesTokens = !line.AtEnd() && line.CurrentToken() != ";";
    return IsStatementRule() && leavesTokens ? 0 : count;
}

bool tBaseXChg::Apply(Workspace& workspace, int start, tTknString& line)
{
    if (replacesWordByWords_ && start >= 0 && !IsStatementRule())
        return replaceWord(workspace, start, line);
    return Try(workspace, start, line) > 0 && Replace(workspace, start, line);
}

// What Try and Replace come to for such a rule. Its markers keep no match worth recording, and so
// its one application costs little more than the tokens that it writes. Most applied rules are of
// this kind, and the markers' bookkeeping cost as much again as the new tokens.
bool tBaseXChg::replaceWord(Workspace& workspace, int start, tTknString& line)
{
    if (start >= line.tokens.Count() || !KeyMatches(*line.tokens[start]))
        return false;
    line.SetCursor(start + 1);
    if (keepsWord_) {
        workspace.allowance.payForWriting(word_);
        becomeWord(*line.tokens[start], word_, word_.HasBlankBefore());
        return true;
    }
    if (const tMatchMarker* result = trees_.result.get(); result && !result->next) {
        workspace.allowance.payForWriting(result->token);
        becomeWord(*line.tokens[start], result->token, result->blankBefore);
        return true;
    }
    Replacement& output = workspace.output;
    output.begin(line, start);
    for (const tMatchMarker* word = trees_.result.get(); word; word = word->next.get()) {
        if (word->blankBefore)
            output.keepApart();
        output.appendLiteral(word->token);
    }
    output.finish();
    return true;
}

bool tBaseXChg::Replace(Workspace& workspace, int start, tTknString& line)
{
    tMatchMarker* result = linkedTrees().result.get();
    if (result)
        result->Clear();
    Replacement& output = workspace.output;
    output.begin(line, start);
    if (!EmitResult(result, output, 0))
        return false;
    output.finish();
    return true;
}

void tBaseXChg::Dump(tString& text) const
{
    PrintChain(text, trees().pattern.get());
    text += " => ";
    PrintChain(text, trees().result.get());
    text += " \n ";
}

void tBaseXChg::PrintChain(tString& text, const tMatchMarker* chain)
{
    bool isClause = false;
    for (const tMatchMarker* marker = chain; marker; marker = marker->next.get()) {
        if (!marker->optionalHead)
            marker->Print(text);
        for (const tMatchMarker* clause : marker->children)
            PrintChain(text, clause);
        if (marker->optionalHead) {
            text += '[';
            marker->Print(text);
            isClause = true;
        }
    }
    if (isClause)
        text += ']';
}

tTranslate::tTranslate(KeyComparison comparison, const tString& name, const TokenList& value)
    : tBaseXChg(comparison, name, value)
{
}

tTranslate::tTranslate(KeyComparison comparison, std::string_view name, const TokenList& parameters,
                       const TokenList& value)
    : tBaseXChg(comparison, {callPattern(name, parameters), defineResult(parameters, value)})
{
}

void tCommand::Dump(tString& text) const
{
    text += "#xcommand ";
    tBaseXChg::Dump(text);
}

} // namespace precomp
