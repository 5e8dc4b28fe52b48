// Only the rules section is read, and only as far as symbols, names and actions go: bison has
// accepted the source before, and the rules' lengths are compared with its report afterwards.

#include "tools/packer/grammar_source.h"

#include "lib_base/text/ascii.h"
#include "tools/packer/text.h"

namespace packer {
namespace {

constexpr std::string_view kSectionMark = "\n%%"; // at the start of a line
constexpr std::string_view kEmpty = "%empty";

bool isNameCharacter(char character)
{
    return isAsciiLetter(character) || isAsciiDigit(character) || character == '_' ||
           character == '.' || character == '%' || character == '-';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The next piece: a quoted symbol, a word, an action, a [name], or one of ":|;". Empty at
    // the end.
    std::string_view next()
    {
        skipBlanksAndComments();
        if (text_.empty())
            return {};
        switch (text_.front()) {
        case '"':
        case '\'': return take(quotedLength());
        case '{': return take(closingLength('{', '}'));
        case '[': return take(closingLength('[', ']'));
        case ':':
        case '|':
        case ';': return take(1);
        default: break;
        }
        size_t length = 0;
        while (length < text_.size() && isNameCharacter(text_[length]))
            ++length;
        if (length == 0)
            fail("the rules hold what the packer cannot read", text_.substr(0, 1));
        return take(length);
    }

private:
    void skipBlanksAndComments()
    {
        for (;;) {
            text_.remove_prefix(std::min(text_.find_first_not_of(" \t\r\n"), text_.size()));
            if (text_.starts_with("//"))
                text_.remove_prefix(std::min(text_.find('\n'), text_.size()));
            else if (text_.starts_with("/*"))
                text_.remove_prefix(after(text_, "*/").data() - text_.data());
            else
                return;
        }
    }

    size_t quotedLength() const
    {
        for (size_t at = 1; at < text_.size(); ++at) {
            if (text_[at] == '\\')
                ++at;
            else if (text_[at] == text_.front())
                return at + 1;
        }
        fail("a quoted symbol has no end", text_.substr(0, 1));
    }

    size_t closingLength(char open, char close) const
    {
        int depth = 0;
        for (size_t at = 0; at < text_.size(); ++at) {
            depth += text_[at] == open ? 1 : text_[at] == close ? -1 : 0;
            if (depth == 0)
                return at + 1;
        }
        fail("no end to", text_.substr(0, 1));
    }

    std::string_view take(size_t length)
    {
        const std::string_view piece = text_.substr(0, length);
        text_.remove_prefix(length);
        return piece;
    }

    std::string_view text_;
};

class RuleReader {
public:
    void read(std::string_view piece)
    {
        if (piece == ":" || piece == "|") {
            rules_.emplace_back();
            hasAction_ = false;
        } else if (piece == ";") {
            inRule_ = false;
        } else if (piece.starts_with('{')) {
            hasAction_ = true;
        } else if (piece.starts_with('[')) {
            name(piece.substr(1, piece.size() - 2));
        } else if (!inRule_) {
            inRule_ = true; // the left side; the ":" follows
        } else if (piece != kEmpty) {
            symbol(piece);
        }
    }

    std::vector<SourceRule> take() { return std::move(rules_); }

private:
    void symbol(std::string_view piece)
    {
        if (rules_.empty())
            fail("a symbol stands before any rule", piece);
        if (hasAction_)
            fail("a symbol follows an action, which a table cannot hold", piece);
        ++rules_.back().length;
    }

    void name(std::string_view name)
    {
        if (rules_.empty() || rules_.back().length == 0 || hasAction_)
            fail("a name follows no symbol", name);
        rules_.back().names.push_back({std::string(name), rules_.back().length - 1});
    }

    std::vector<SourceRule> rules_;
    bool inRule_ = false;
    bool hasAction_ = false;
};

} // namespace

std::vector<SourceRule> readSourceRules(std::string_view source)
{
    const std::string text = '\n' + std::string(source); // the first line starts a line too
    std::string_view rules = after(text, kSectionMark);
    if (const size_t end = rules.find(kSectionMark); end != rules.npos)
        rules = rules.substr(0, end);

    RuleReader reader;
    Scanner scanner(rules);
    for (std::string_view piece = scanner.next(); !piece.empty(); piece = scanner.next())
        reader.read(piece);
    return reader.take();
}

} // namespace packer
