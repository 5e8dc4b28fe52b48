/*
 * Builds, joins and compares lexeme texts, which are held as bytes, with their length in bytes,
 * even when they are 16-bit units.
 */
#include "parser/lexeme.h"

#include <cstdlib>
#include <cstring>

SSLexLexeme::SSLexLexeme(std::u16string_view text, uint32_t token, uint32_t line, uint32_t column)
    : SSLexLexeme(std::string_view(reinterpret_cast<const char*>(text.data()),
                                   text.size() * sizeof(char16_t)),
                  token, line, column)
{
    narrow_ = false;
}

SSLexLexeme::SSLexLexeme(uint32_t length, uint32_t token, uint32_t line, uint32_t column)
    : line_(line), column_(column), token_(token)
{
    std::fill_n(makeRoom(length), length, '\0');
}

void SSLexLexeme::append(const SSLexLexeme& other)
{
    const size_t length = text().size() + other.text().size();
    SSBytes joined = allocateBytes(length + kTerminatorSize);
    std::ranges::copy(text(), joined.get());
    std::ranges::copy(other.text(), joined.get() + length_);
    std::fill_n(joined.get() + length, kTerminatorSize, '\0');
    // Replaced only now, as the text copied above may lie in the old longText_, and `other` may be
    // this very lexeme.
    longText_ = std::move(joined);
    text_ = longText_.get();
    length_ = static_cast<uint32_t>(length);
}

int SSLexLexeme::compare(const SSLexLexeme& other) const
{
    // A wide text has zero bytes inside: stored low byte first, u"ab" and u"ac" would both end
    // after the 'a' for strcmp() and pass as equal.
    return narrow_ ? std::strcmp(text_, other.text_) : text().compare(other.text());
}

uint32_t SSLexLexeme::asUnsigned() const
{
    constexpr int kDecimal = 10;
    // Base 10 whatever the prefix: "010" gives 10, and "12ab" gives 12.
    return static_cast<uint32_t>(std::strtoul(text_, nullptr, kDecimal));
}
