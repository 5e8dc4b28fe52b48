// The actions for the names, markers and word lists inside a directive. Each makes a payload, and
// the elements of a rule end up in the rule builder.

#include "precomp/preprocessor.h"

#include "precomp/rules/match_markers.h"
#include "precomp/token_spelling.h"

namespace precomp {
namespace {

using enum Production;

struct MarkerForm {
    Production production;
    MarkerKind kind;
    int name; // its place in the production
    // A smart stringify marker leaves the blanks before it for the next element to take as well.
    bool takesSpacing;
};

constexpr MarkerForm kMarkerForms[] = {
    {ListMatch, MarkerKind::List, 1, false},
    {RestrictedMatch, MarkerKind::Restricted, 1, false},
    {RestrictedMatchWithBlank, MarkerKind::Restricted, 1, false},
    {WildMatch, MarkerKind::Wild, 2, false},
    {RegularMatch, MarkerKind::Regular, 1, false},
    {ExtendedMatch, MarkerKind::Extended, 2, false},
    {Blockify, MarkerKind::Blockify, 2, true},
    {DumbStringify, MarkerKind::DumbStringify, 2, true},
    {NormalStringify, MarkerKind::NormalStringify, 1, true},
    {Logify, MarkerKind::Logify, 2, true},
    {RegularResult, MarkerKind::Result, 1, true},
    {SmartStringify, MarkerKind::SmartStringify, 2, false},
};

constexpr int kRestrictedWords = 3;

bool beginsWithBlank(Production production)
{
    return production == NameBetweenBlanks || production == NameAfterBlank ||
           production == KeywordNameAfterBlank || production == QuotedNameBetweenBlanks ||
           production == QuotedNameAfterBlank;
}

} // namespace

// The blanks around a name are not tokens of their own, and leave the pending spacing alone.
void QueltPreYaccClass::actOnName(Production production, Payload& result)
{
    const int place = beginsWithBlank(production) ? 1 : 0;
    const tString& spacing = place == 1 ? reading_.previousSpacing : reading_.pendingSpacing;

    if (production <= Name)
        result.token = makeToken(textOf(place), Identifier, place);
    else if (production >= DoubleQuoted)
        result.token = makeToken(withoutNuls(textOf(place)), production, place);
    else
        result.token = std::move(payloadOf(place).token);

    const bool keepsSpacing = production >= QuotedNameBetweenBlanks && production <= QuotedName;
    if (result.token && !keepsSpacing)
        result.token->spacing = spacing;
}

void QueltPreYaccClass::actOnMarker(Production production, Payload& result)
{
    const MarkerForm& form = *std::ranges::find(kMarkerForms, production, &MarkerForm::production);
    const auto& name = payloadOf(form.name).token;
    if (!name)
        return;

    result.marker = makeMarker(form.kind, *name);
    if (form.takesSpacing)
        result.marker->token.spacing = std::exchange(reading_.pendingSpacing, tString());
    if (form.kind == MarkerKind::Restricted)
        static_cast<tMatchMarkerRestrict&>(*result.marker)
            .entries.Swap(*payloadOf(kRestrictedWords).tokens);
}

// A comma begins a new entry even when the line is continued before the entry's first word.
void QueltPreYaccClass::actOnWordList(Production production, Payload& result)
{
    if (production == WordName)
        return;
    if (production == WordMacro) {
        result.token = makeToken("&", production, 0);
        return;
    }

    if (production == FirstWord)
        result.tokens = std::make_unique<TokenList>();
    if (production != FurtherWord)
        result.lastWord = nullptr;

    const int place = production == FirstWord ? 0 : production == FurtherWord ? 1 : 2;
    auto word = std::move(payloadOf(place).token);
    if (!word)
        return;
    if (result.lastWord)
        result.lastWord = (result.lastWord->nextWord = std::move(word)).get();
    else
        result.lastWord = result.tokens->Add(std::move(word));
}

// An element without a token is a blank or a line break.
void QueltPreYaccClass::actOnRuleElement(Production production, Payload& result)
{
    auto token = std::move(result.token);
    auto marker = std::move(result.marker);
    if (production == MatchItemToken && token)
        ruleBuilder_.addPatternToken(*token);
    else if (production == MatchItemMarker && marker)
        ruleBuilder_.addPatternMarker(std::move(marker));
    else if (production == ResultItemToken && token)
        ruleBuilder_.addResultToken(*token);
    else if (production == ResultItemToken)
        ruleBuilder_.addResultBlank();
    else if (production == ResultItemMarker && marker)
        ruleBuilder_.addResultMarker(std::move(marker));
}

} // namespace precomp
