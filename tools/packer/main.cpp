// pack_table turns what flex or bison made of a source into a table image, and writes that as a
// C++ header. The build runs it through kormix_table() in tools/CMakeLists.txt.
//
//     pack_table (--flex CODE | --bison CODE --report XML)
//                [--tokens HEADER] [--productions HEADER] --name IDENTIFIER --output HEADER

#include "tools/packer/bison_output.h"
#include "tools/packer/flex_output.h"
#include "tools/packer/text.h"

#include <fstream>
#include <iostream>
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

std::string header(const Options& options)
{
    const std::string& name = options.value("--name");
    const Numbering tokens = options.numbering("--tokens");
    std::ostringstream out;
    out << "// Written by pack_table.\n#pragma once\n#include <cstdint>\n#include <utility>\n";
    if (options.has("--flex")) {
        writeImage(out, name, lexerImage(readScanner(options.file("--flex"), tokens)));
    } else {
        const Grammar grammar = readGrammar(options.file("--bison"), options.file("--report"),
                                            tokens, options.numbering("--productions"));
        writeImage(out, name, parserImage(grammar.productions, grammar.states));
        writeSpellings(out, name, grammar);
    }
    return out.str();
}

void run(const Options& options)
{
    const std::string text = header(options); // first, so that a failure leaves no file
    const std::string& path = options.value("--output");
    std::ofstream file(path, std::ios::binary);
    if (!(file << text << std::flush))
        fail("cannot write", path);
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
