// pack_table turns what flex or bison made of a source into a table image, and writes that as a
// C++ header. The build runs it through kormix_table() in tools/CMakeLists.txt.
//
//     pack_table (--flex CODE | --bison CODE --report XML [--grammar SOURCE --rules HEADER])
//                [--tokens HEADER] [--productions HEADER] --name IDENTIFIER --output HEADER
//
// With --rules, a second header holds the productions of the grammar SOURCE, the places of the
// symbols that its rules name (tools/packer/grammar_source.h), and which productions name each.
// Both headers hold their constants in namespace `tables`.

#include "tools/packer/bison_output.h"
#include "tools/packer/flex_output.h"
#include "tools/packer/grammar_source.h"
#include "tools/packer/text.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace packer {
namespace {

class Options {
public:
    Options(int argc, char** argv)
    {
        for (int i = 1; i + 1 < argc; i += 2)
            values_[argv[i]] = argv[i + 1];
    }

    bool has(const char* option) const { return values_.contains(option); }

    const std::string& value(const char* option) const
    {
        if (!has(option))
            fail("option missing", option);
        return values_.at(option);
    }

    std::string file(const char* option) const { return readFile(value(option)); }

    Numbering numbering(const char* option) const
    {
        return has(option) ? Numbering(file(option)) : Numbering();
    }

private:
    std::map<std::string, std::string> values_;
};

void writeImage(std::ostream& out, std::string_view name, const Image& image)
{
    constexpr size_t kBytesPerLine = 32;
    out << "alignas(uint32_t) constexpr unsigned char " << name << "[] = {\n";
    for (size_t written = 0; const unsigned char byte : image)
        out << unsigned{byte} << (++written % kBytesPerLine == 0 ? ",\n" : ",");
    out << "};\n";
}

void writeSpellings(std::ostream& out, std::string_view name, const Grammar& grammar)
{
    out << "constexpr std::pair<uint32_t, const char*> " << name << "Tokens[] = {\n";
    for (const auto& [token, spelling] : grammar.spellings)
        out << '{' << token << ", " << spelling << "},\n";
    out << "};\n";
}

void writeProductions(std::ostream& out, std::string_view name, const Grammar& grammar)
{
    std::vector<uint32_t> productions(grammar.rules.begin() + 1, grammar.rules.end());
    std::ranges::sort(productions);
    out << "// The production of each rule.\nconstexpr uint32_t " << name << "Productions[] = {";
    for (const uint32_t production : productions)
        out << production << ',';
    out << "};\n";
}

// A name that rules give a symbol: where they hold it, and the productions of those rules.
struct NamedPlace {
    uint32_t place;
    std::set<uint32_t> productions;
};

// Rule 0 is bison's own, and has no place in the source.
std::map<std::string, NamedPlace> namedPlaces(const std::vector<SourceRule>& rules,
                                              const Grammar& grammar)
{
    if (rules.size() + 1 != grammar.rules.size())
        fail("the source and bison count the rules differently", std::to_string(rules.size()));
    std::map<std::string, NamedPlace> names;
    for (size_t rule = 1; const SourceRule& source : rules) {
        const uint32_t production = grammar.rules[rule++];
        if (source.length != grammar.productions[production].popCount)
            fail("the source and bison disagree on the length of rule", std::to_string(rule - 1));
        for (const auto& [name, place] : source.names) {
            NamedPlace& named = names.try_emplace(name, NamedPlace{place, {}}).first->second;
            if (named.place != place)
                fail("a name stands at two places", name);
            named.productions.insert(production);
        }
    }
    return names;
}

// The code that acts on a production reads a symbol at its place, and may ask which productions
// give the name, so that no list of them is kept by hand.
void writePlaces(std::ostream& out, const std::map<std::string, NamedPlace>& names)
{
    if (names.empty())
        return;
    out << "// Where the rules that name a symbol hold it, counted from 0.\n";
    for (const auto& [name, named] : names)
        out << "constexpr int " << name << " = " << named.place << ";\n";
    out << "// The productions whose rules name each symbol, in order.\n";
    for (const auto& [name, named] : names) {
        out << "constexpr uint32_t " << name << "Productions[] = {";
        for (const uint32_t production : named.productions)
            out << production << ',';
        out << "};\n";
    }
}

// What the packer writes stands in one namespace, apart from the runtime's own names.
constexpr std::string_view kPreamble = "// Written by pack_table.\n#pragma once\n"
                                       "#include <cstdint>\n#include <utility>\n"
                                       "namespace tables {\n";
constexpr std::string_view kEnd = "} // namespace tables\n";

struct Headers {
    std::string table;
    std::string rules; // empty without --rules
};

Headers headers(const Options& options)
{
    const std::string& name = options.value("--name");
    const Numbering tokens = options.numbering("--tokens");
    std::ostringstream table, rules;
    table << kPreamble;
    if (options.has("--flex")) {
        writeImage(table, name, lexerImage(readScanner(options.file("--flex"), tokens)));
        table << kEnd;
        return {table.str(), {}};
    }

    const Grammar grammar = readGrammar(options.file("--bison"), options.file("--report"), tokens,
                                        options.numbering("--productions"));
    writeImage(table, name, parserImage(grammar.productions, grammar.states));
    writeSpellings(table, name, grammar);
    table << kEnd;
    if (!options.has("--rules"))
        return {table.str(), {}};
    rules << kPreamble;
    writeProductions(rules, name, grammar);
    writePlaces(rules, namedPlaces(readSourceRules(options.file("--grammar")), grammar));
    rules << kEnd;
    return {table.str(), rules.str()};
}

void write(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    if (!(file << text << std::flush))
        fail("cannot write", path);
}

void run(const Options& options)
{
    const Headers texts = headers(options); // first, so that a failure leaves no file
    write(options.value("--output"), texts.table);
    if (options.has("--rules"))
        write(options.value("--rules"), texts.rules);
}

} // namespace
} // namespace packer

int main(int argc, char** argv)
{
    try {
        packer::run({argc, argv});
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "pack_table: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
