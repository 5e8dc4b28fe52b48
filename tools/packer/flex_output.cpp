#include "tools/packer/flex_output.h"

#include "tools/packer/text.h"

#include <algorithm>
#include <map>

namespace packer {
namespace {

constexpr uint32_t kByteValues = 256;
constexpr int32_t kNoState = 0;

using Accept = SSLexAcceptRecord;
using Names = std::vector<std::string_view>;

// The numbers of a C array, its rows one after the other.
std::vector<int32_t> readArray(std::string_view code, std::string_view declarator)
{
    std::vector<int32_t> numbers;
    for (const auto word : split(between(after(code, declarator), "{", ";"), "{}, \t\n"))
        numbers.push_back(toNumber(word));
    return numbers;
}

// The start conditions, which flex defines in one paragraph, in order.
Names readListNames(std::string_view code)
{
    Names names{"INITIAL"};
    for (const auto line : lines(between(code, "#define INITIAL 0", "\n\n")))
        names.push_back(between(line, "#define ", " "));
    return names;
}

uint32_t listNumber(const Names& lists, std::string_view name)
{
    const auto list = std::ranges::find(lists, name);
    if (list == lists.end())
        fail("unknown start condition", name);
    return list - lists.begin();
}

Accept readAction(std::string_view action, const Numbering& tokens, const Names& lists)
{
    Accept accept;
    accept.set(AcceptFlag::Accepting);
    for (const std::string_view step : split(action, "{}; \t")) {
        if (step.starts_with("token(")) {
            accept.token = tokens.resolve(between(step, "(", ")"));
        } else if (step == "drop") {
            accept.set(AcceptFlag::Ignore);
        } else if (step.starts_with("enter(")) {
            accept.set(AcceptFlag::Push);
            accept.list = listNumber(lists, between(step, "(", ")"));
        } else if (step == "back") {
            accept.set(AcceptFlag::Pop);
        } else {
            fail("unknown step in an action", step);
        }
    }
    if ((accept.token != 0) == accept.has(AcceptFlag::Ignore))
        fail("an action needs either token() or drop", action);
    return accept;
}

// What each rule does, by rule number. Flex's own last rule, which takes any character, is left
// out.
std::map<int32_t, Accept> readRules(std::string_view code, const Numbering& tokens,
                                    const Names& lists)
{
    std::map<int32_t, Accept> rules;
    std::vector<int32_t> labels{1}; // several, where rules share an action
    for (const auto line : lines(between(code, "\ncase 1:", "\nECHO;"))) {
        if (line.starts_with("case ")) {
            labels.push_back(toNumber(between(line, " ", ":")));
        } else if (!line.starts_with("YY_") && !line.starts_with("/*")) {
            for (const int32_t rule : labels)
                rules[rule] = readAction(line, tokens, lists);
            labels.clear();
        }
    }
    return rules;
}

// Flex's one automaton for all start conditions.
class Automaton {
public:
    Automaton(std::string_view code, std::map<int32_t, Accept> rules)
        : next_(readArray(code, " yy_nxt[][256] =")), nextOnNul_(readArray(code, " yy_NUL_trans[")),
          ruleOf_(readArray(code, " yy_accept[")), rules_(std::move(rules))
    {
    }

    // The states that one start condition can reach, numbered from 0.
    Dfa list(uint32_t number) const
    {
        // Each start condition has two start states, the second for the beginning of a line.
        std::vector<int32_t> reached{static_cast<int32_t>(1 + 2 * number)};
        Dfa dfa;
        while (dfa.size() < reached.size()) {
            const int32_t state = reached[dfa.size()];
            dfa.push_back({accept(state), transitions(state, reached)});
        }
        dfa.front().transitions.push_back(
            {kStartOfInput, kStartOfInput, static_cast<uint32_t>(dfa.size())});
        dfa.push_back({readAction("drop", Numbering(), {}), {}});
        return dfa;
    }

private:
    Accept accept(int32_t state) const
    {
        const auto rule = rules_.find(ruleOf_.at(state));
        return rule != rules_.end() ? rule->second : Accept{};
    }

    // Flex keeps column 0 for the end of its buffer, and marks a missing move with a negative.
    int32_t next(int32_t state, uint32_t byte) const
    {
        return std::max(byte == 0 ? nextOnNul_.at(state) : next_.at(state * kByteValues + byte),
                        kNoState);
    }

    // True of the state that only flex's own last rule leads to. A move there would make an
    // invalid token one character too long.
    bool isDeadEnd(int32_t state) const
    {
        for (uint32_t byte = 0; byte < kByteValues; ++byte) {
            if (next(state, byte) != kNoState)
                return false;
        }
        return !accept(state).has(AcceptFlag::Accepting);
    }

    // The moves of `state`. Their targets are indexes into `reached`, which gains the new ones.
    std::vector<SSLexTransition> transitions(int32_t state, std::vector<int32_t>& reached) const
    {
        std::vector<SSLexTransition> result;
        for (uint32_t byte = 0; byte < kByteValues; ++byte) {
            const int32_t target = next(state, byte);
            if (target == kNoState || isDeadEnd(target))
                continue;
            const uint32_t index = std::ranges::find(reached, target) - reached.begin();
            if (index == reached.size())
                reached.push_back(target);
            if (!result.empty() && result.back().next == index && result.back().high + 1 == byte)
                result.back().high = byte;
            else
                result.push_back({byte, byte, index});
        }
        return result;
    }

    std::vector<int32_t> next_;
    std::vector<int32_t> nextOnNul_;
    std::vector<int32_t> ruleOf_;
    std::map<int32_t, Accept> rules_;
};

} // namespace

std::vector<Dfa> readScanner(std::string_view code, const Numbering& tokens)
{
    if (code.find("+= YY_AT_BOL()") != code.npos)
        fail("a table cannot hold the anchor", "^");
    const Names names = readListNames(code);
    const Automaton automaton(code, readRules(code, tokens, names));
    std::vector<Dfa> lists;
    for (uint32_t number = 0; number < names.size(); ++number)
        lists.push_back(automaton.list(number));
    return lists;
}

} // namespace packer
