// The actions for the names, markers and word lists inside a directive. Each makes a payload, and
// the elements of a rule end up in the rule builder.

#include "precomp/preprocessor.h"

#include "precomp/rules/match_markers.h"
#include "precomp/token_spelling.h"
#include "preprocessor.y.rules.h"

#include <algorithm>
#include <array>
#include <span>

namespace precomp {
namespace {

using enum Production;

// Whether `production` is among those that the packer lists as giving a name.
constexpr bool gives(std::span<const uint32_t> productions, Production production)
{
    return std::ranges::binary_search(productions, static_cast<uint32_t>(production));
}

// Not constexpr, so that a call stops the build.
void namesNoMarker(Production) {}

// A marker's rule calls its name kMarkerName, or kSignedMarkerName where a sign stands before it.
constexpr int placeOfMarkerName(Production production)
{
    if (gives(tables::kMarkerNameProductions, production))
        return tables::kMarkerName;
    if (gives(tables::kSignedMarkerNameProductions, production))
        return tables::kSignedMarkerName;
    namesNoMarker(production);
    return 0;
}

struct MarkerForm {
    constexpr MarkerForm(Production production, MarkerKind kind, bool takesSpacing)
        : production(production), kind(kind), name(placeOfMarkerName(production)),
          takesSpacing(takesSpacing)
    {
    }

    Production production;
    MarkerKind kind;
    int name; // its place in the production, as the grammar has it
    // A smart stringify marker leaves the blanks before it for the next element to take as well.
    bool takesSpacing;
};

constexpr MarkerForm kMarkerForms[] = {
    {ListMatch, MarkerKind::List, false},
    {RestrictedMatch, MarkerKind::Restricted, false},
    {RestrictedMatchWithBlank, MarkerKind::Restricted, false},
    {WildMatch, MarkerKind::Wild, false},
    {RegularMatch, MarkerKind::Regular, false},
    {ExtendedMatch, MarkerKind::Extended, false},
    {Blockify, MarkerKind::Blockify, true},
    {DumbStringify, MarkerKind::DumbStringify, true},
    {NormalStringify, MarkerKind::NormalStringify, true},
    {Logify, MarkerKind::Logify, true},
    {RegularResult, MarkerKind::Result, true},
    {SmartStringify, MarkerKind::SmartStringify, false},
};

constexpr bool haveForms(std::span<const Production> productions)
{
    return std::ranges::all_of(productions, [](Production production) {
        return std::ranges::find(kMarkerForms, production, &MarkerForm::production) !=
               std::ranges::end(kMarkerForms);
    });
}

// A restricted marker takes its words from the symbol that its rule names for them, and the rule
// of no other marker names such a symbol.
constexpr bool restrictedFormsNameTheirWords()
{
    return std::ranges::all_of(kMarkerForms, [](const MarkerForm& form) {
        const bool namesWords = gives(tables::kRestrictedWordsProductions, form.production);
        return namesWords == (form.kind == MarkerKind::Restricted);
    });
}

static_assert(restrictedFormsNameTheirWords(),
              "a marker form is restricted where its rule names no words, or the other way round");

// Every name of a rule is asked about, so the productions are looked up by number, not searched.
constexpr size_t kProductionRows = std::ranges::max(tables::kPreprocessorParserProductions) + 1;

consteval std::array<bool, kProductionRows> tableOf(std::span<const uint32_t> productions)
{
    std::array<bool, kProductionRows> table{};
    for (const uint32_t production : productions)
        table[production] = true;
    return table;
}

constexpr auto kNamesAfterBlank = tableOf(tables::kNameAfterBlankProductions);

// A name that the rule does not call kNameAfterBlank is its first symbol.
int placeOfName(Production production)
{
    return kNamesAfterBlank[static_cast<size_t>(production)] ? tables::kNameAfterBlank : 0;
}

} // namespace

// The blanks around a name are not tokens of their own, and leave the pending spacing alone.
const tString& QueltPreYaccClass::spacingBeforeName(Production production)
{
    return placeOfName(production) == 0 ? reading_.pendingSpacing : reading_.previousSpacing;
}

void QueltPreYaccClass::takeName(Production production, Payload& result)
{
    const int place = placeOfName(production);
    result.token = makeToken(textOf(place), Identifier, place);
    result.token->spacing = spacingBeforeName(production);
}

void QueltPreYaccClass::takeKeywordName(Production production, Payload& result)
{
    result.token = std::move(payloadOf(placeOfName(production)).token);
    if (result.token)
        result.token->spacing = spacingBeforeName(production);
}

// A quoted name keeps the spacing of its string.
void QueltPreYaccClass::takeQuotedName(Production production, Payload& result)
{
    result.token = std::move(payloadOf(placeOfName(production)).token);
}

void QueltPreYaccClass::takeString(Production production, Payload& result)
{
    result.token = makeToken(withoutNuls(textOf(0)), production, 0);
    result.token->spacing = reading_.pendingSpacing;
}

void QueltPreYaccClass::actOnMarker(Production production, Payload& result)
{
    static_assert(haveForms(kMarkerProductions), "a production routed here has no marker form");
    const auto found = std::ranges::find(kMarkerForms, production, &MarkerForm::production);
    if (found == std::ranges::end(kMarkerForms))
        failAssertion();
    const MarkerForm& form = *found;
    auto& name = payloadOf(form.name).token;
    if (!name)
        return;

    result.marker = makeMarker(form.kind, std::move(*name));
    dropToken(name);
    if (form.takesSpacing)
        result.marker->token.spacing = std::exchange(reading_.pendingSpacing, tString());
    if (form.kind == MarkerKind::Restricted)
        static_cast<tMatchMarkerRestrict&>(*result.marker)
            .entries.Swap(payloadOf(tables::kRestrictedWords).tokens);
}

void QueltPreYaccClass::startWordList(Production, Payload& result)
{
    result.tokens.Clear();
    result.lastWord = nullptr;
    addWord(result, 0);
}

void QueltPreYaccClass::chainWord(Production, Payload& result)
{
    addWord(result, tables::kNextWord);
}

// A comma begins a new entry even when the line is continued before the entry's first word.
void QueltPreYaccClass::addWordEntry(Production, Payload& result)
{
    result.lastWord = nullptr;
    addWord(result, tables::kNextEntry);
}

void QueltPreYaccClass::addWord(Payload& result, int place)
{
    auto word = std::move(payloadOf(place).token);
    if (!word)
        return;
    if (result.lastWord)
        result.lastWord = (result.lastWord->nextWord = std::move(word)).get();
    else
        result.lastWord = result.tokens.Add(std::move(word));
}

void QueltPreYaccClass::takeWordMacro(Production production, Payload& result)
{
    result.token = makeToken("&", production, 0);
}

// An element without a token is a blank or a line break. The marker takes the token's strings;
// until then the element owns the token, should the marker not be made.
void QueltPreYaccClass::takePatternToken(Production, Payload& result)
{
    if (result.token) {
        ruleBuilder_.addPatternToken(std::move(*result.token));
        dropToken(result.token);
    }
}

void QueltPreYaccClass::takePatternMarker(Production, Payload& result)
{
    if (result.marker)
        ruleBuilder_.addPatternMarker(std::move(result.marker));
}

void QueltPreYaccClass::takeResultToken(Production, Payload& result)
{
    if (result.token) {
        ruleBuilder_.addResultToken(std::move(*result.token));
        dropToken(result.token);
    } else {
        ruleBuilder_.addResultBlank();
    }
}

void QueltPreYaccClass::takeResultMarker(Production, Payload& result)
{
    if (result.marker)
        ruleBuilder_.addResultMarker(std::move(result.marker));
}

} // namespace precomp
