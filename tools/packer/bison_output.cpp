// The report has the automaton, one element on a line. What it lacks is taken from the parser's
// code: the rules' actions, and the names of the tokens that have a spelling.

#include "tools/packer/bison_output.h"

#include "tools/packer/text.h"

#include <algorithm>

namespace packer {
namespace {

constexpr std::string_view kEndSymbol = "$end";
constexpr std::string_view kErrorSymbol = "error";

// The leading space makes the name match whole: "number" is not found at the end of
// "symbol-number".
std::string_view attribute(std::string_view element, std::string_view name)
{
    return between(element, std::string(" ").append(name).append("=\""), "\"");
}

// A symbol's name in the report, as a C string literal.
std::string literal(std::string_view name)
{
    // The ampersand comes last, so that "&amp;lt;" ends as "&lt;" and is not decoded a second time
    // to "<".
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    std::string text(name);
    for (const auto& [entity, character] : kEntities) {
        for (size_t at = text.find(entity); at != text.npos; at = text.find(entity, at + 1))
            text.replace(at, entity.size(), character);
    }
    // A token declared with a spelling has its quotes in the report already; a bare name such as
    // IDENT gets them here.
    return text.starts_with('"') ? text : '"' + text + '"';
}

// The names of the symbols, by bison's symbol number.
std::map<int32_t, std::string_view> readSymbolNames(std::string_view code)
{
    std::map<int32_t, std::string_view> names;
    // A line "YYSYMBOL_IDENT = 3," enters IDENT under 3.
    for (const auto line : lines(between(code, "enum yysymbol_kind_t\n{", "\n};"))) {
        const auto words = split(after(line, "YYSYMBOL_"), " =,");
        names[toNumber(words.at(1))] = words.at(0);
    }
    return names;
}

// The word in each action, by rule number.
std::map<int32_t, std::string_view> readActions(std::string_view code)
{
    std::map<int32_t, std::string_view> actions;
    int32_t rule = 0;
    for (const auto line : lines(between(code, "switch (yyn)\n    {", "default: break;"))) {
        // The action stands on a line after its case, so the rule number is carried between lines:
        // "case 5:" and then "{ Foo }" store Foo under 4. A rule without an action gets no entry.
        if (line.starts_with("case "))
            rule = toNumber(between(line, " ", ":")) - 1; // the code counts from 1
        else if (line.starts_with('{'))
            actions[rule] = split(line, "{} ").at(0);
    }
    return actions;
}

// Builds the grammar in steps whose order matters. Terminals and nonterminals fill symbols_, which
// the rules and states look names up in, and the rules fill grammar.rules, which the reductions of
// the states need to turn bison's rule numbers into productions.
class Reader {
public:
    Grammar grammar;

    void readTerminals(std::string_view section, std::string_view code, const Numbering& tokens)
    {
        const auto names = readSymbolNames(code);
        for (const auto element : lines(section)) {
            // The end symbol is in symbols_ from the start. The error symbol is never entered, so
            // a transition on it fails in symbol().
            const std::string_view name = attribute(element, "name");
            if (name == kEndSymbol || name == kErrorSymbol)
                continue;
            // Without a numbering, bison's own token number is kept. With one, the token is
            // resolved by its name in the code's enum, because the report may show a spelling such
            // as "<=" in place of that name.
            const uint32_t token = tokens.resolve(
                tokens.empty() ? attribute(element, "token-number")
                               : names.at(toNumber(attribute(element, "symbol-number"))));
            if (!grammar.spellings.emplace(token, literal(name)).second)
                fail("two tokens share the number of", literal(name));
            symbols_[name] = token;
        }
    }

    // The first is bison's own start symbol, which production 0 gives as plain 0.
    void readNonterminals(std::string_view section)
    {
        // The start symbol takes part in the count, so the next nonterminal gets kFirstNonterminal
        // + 1 and kFirstNonterminal itself is not given out.
        for (uint32_t index = 0; const auto element : lines(section)) {
            symbols_[attribute(element, "name")] = index == 0 ? 0 : kFirstNonterminal + index;
            ++index;
        }
    }

    void readRules(std::string_view section, std::string_view code, const Numbering& productions)
    {
        const auto actions = readActions(code);
        // The elements are read flat, without nesting, so a left side or symbol belongs to the
        // rule that was begun last.
        for (const auto element : lines(section)) {
            if (element.starts_with("<rule ")) {
                const int32_t rule = toNumber(attribute(element, "number"));
                // A rule whose action names a production takes that production's number; one
                // without an action keeps bison's number, and must not collide with the others.
                addProduction(actions.contains(rule) ? productions.resolve(actions.at(rule))
                                                     : rule);
            } else if (element.starts_with("<lhs>")) {
                lastProduction().leftSide = symbol(between(element, ">", "<"));
            } else if (element.starts_with("<symbol>") &&
                       between(element, ">", "<") != kEndSymbol) {
                // A right side of three symbols gives a pop count of 3, and an empty one adds
                // nothing.
                ++lastProduction().popCount;
            }
        }
    }

    void readStates(std::string_view section)
    {
        // States are appended in the order of the report, while transitions name their targets by
        // number. The two agree as long as the report lists the states from 0 upwards.
        for (const auto element : lines(section)) {
            if (element.starts_with("<state "))
                grammar.states.emplace_back();
            else if (element.starts_with("<transition "))
                readTransition(element, grammar.states.back());
            else if (element.starts_with("<reduction "))
                readReduction(element, grammar.states.back());
        }
    }

private:
    uint32_t symbol(std::string_view name) const
    {
        const auto known = symbols_.find(name);
        if (known == symbols_.end())
            fail("a table cannot hold the symbol", name);
        return known->second;
    }

    void addProduction(uint32_t number)
    {
        if (std::ranges::count(grammar.rules, number) != 0)
            fail("two rules share a production", std::to_string(number));
        // The position in rules is bison's rule number and the value is the production, so each
        // rule must be pushed, in the report's order.
        grammar.rules.push_back(number);
        // Numbers may arrive in any order and with gaps: 7 as the highest so far makes eight
        // entries, and those not yet filled keep their default values.
        if (number >= grammar.productions.size())
            grammar.productions.resize(number + 1);
    }

    // Goes through rules because the production added last need not be at the end of productions.
    SSYaccProduction& lastProduction() { return grammar.productions[grammar.rules.back()]; }

    // Bison shifts the end of the input and accepts in one more state; the runtime accepts at once.
    void readTransition(std::string_view element, ParserState& state) const
    {
        const std::string_view name = attribute(element, "symbol");
        const uint32_t target = toNumber(attribute(element, "state"));
        // In the action below, | binds tighter than ?:, so a shift to state 12 is kShift | 12,
        // while an accept carries no target.
        if (attribute(element, "type") == "goto")
            state.gotos.push_back({target, symbol(name)});
        else
            state.actions.push_back(
                {name == kEndSymbol ? SSYaccAction::kAccept : SSYaccAction::kShift | target,
                 symbol(name)});
    }

    // A reduction that lost a conflict is listed too, but not enabled.
    void readReduction(std::string_view element, ParserState& state) const
    {
        const std::string_view rule = attribute(element, "rule");
        // "accept" is not a number and must be ruled out before toNumber(); the transition on the
        // end symbol has already recorded the accept. An enabled default reduction is listed under
        // $default, which symbols_ lacks, so it fails in symbol(): the report has to spell out the
        // lookaheads.
        if (rule != "accept" && attribute(element, "enabled") == "true") {
            state.actions.push_back({SSYaccAction::kReduce | grammar.rules.at(toNumber(rule)),
                                     symbol(attribute(element, "symbol"))});
        }
    }

    std::map<std::string_view, uint32_t> symbols_{{kEndSymbol, kEndToken}};
};

} // namespace

Grammar readGrammar(std::string_view code, std::string_view report, const Numbering& tokens,
                    const Numbering& productions)
{
    Reader reader;
    reader.readTerminals(between(report, "<terminals>", "</terminals>"), code, tokens);
    reader.readNonterminals(between(report, "<nonterminals>", "</nonterminals>"));
    reader.readRules(between(report, "<rules>", "</rules>"), code, productions);
    reader.readStates(between(report, "<automaton>", "</automaton>"));
    // A member of a local object is not moved implicitly, so without std::move the whole grammar
    // would be copied.
    return std::move(reader.grammar);
}

} // namespace packer
