// A lexeme is one token of the input, with its text and its place. It outlives its lexer.

#pragma once

#include "parser/consumer.h"
#include "parser/ref.h"

#include <cstring>

class SSLexLexeme : public SSRefCount {
public:
    SSLexLexeme(std::string_view text, uint32_t token, uint32_t line = 0, uint32_t column = 0)
        : line_(line), column_(column), token_(token)
    {
        std::ranges::copy(text, makeRoom(text.size()));
    }

    SSLexLexeme(std::u16string_view text, uint32_t token, uint32_t line = 0, uint32_t column = 0);

    // With `length` zero bytes, to be written through data().
    SSLexLexeme(uint32_t length, uint32_t token, uint32_t line = 0, uint32_t column = 0);

    // The consumer's current lexeme, up to `end`. The consumer does not move.
    SSLexLexeme(const SSLexConsumer& consumer, uint32_t token, const SSLexMark& end)
        : line_(consumer.lexemeLine()), column_(consumer.lexemeColumn()),
          offset_(consumer.lexemeOffset()), token_(token),
          narrow_(consumer.type() != ConsumerType::Utf16)
    {
        copyText(consumer.lexemeText(end), consumer.buffered());
    }

    // Becomes what the constructor above makes, for a lexeme that nobody holds any more.
    void recut(const SSLexConsumer& consumer, uint32_t token, const SSLexMark& end)
    {
        line_ = consumer.lexemeLine();
        column_ = consumer.lexemeColumn();
        offset_ = consumer.lexemeOffset();
        token_ = forParser_ = token;
        parserToken_ = 0;
        narrow_ = consumer.type() != ConsumerType::Utf16;
        text_ = shortText_;
        if (longText_) [[unlikely]] // rarely: most texts fit the lexeme's own room
            longText_.reset();
        copyText(consumer.lexemeText(end), consumer.buffered());
    }

    // The bytes of the text, also when they are 16-bit units. Two zero bytes follow them.
    std::string_view text() const { return {text_, length_}; }
    char* data() { return text_; }
    uint32_t length() const { return length_; }
    bool narrow() const { return narrow_; }

    uint32_t line() const { return line_; }
    uint32_t column() const { return column_; }
    uint32_t offset() const { return offset_; } // in bytes, from the start of the input

    uint32_t token() const { return token_; }
    uint32_t parserToken() const { return parserToken_; } // 0 for none
    uint32_t tokenForParser() const { return forParser_; }

    void setLine(uint32_t line) { line_ = line; }
    void setColumn(uint32_t column) { column_ = column; }
    void setToken(uint32_t token)
    {
        token_ = token;
        decideTokenForParser();
    }
    void setParserToken(uint32_t token)
    {
        parserToken_ = token;
        decideTokenForParser();
    }
    void setNarrow(bool narrow) { narrow_ = narrow; }

    // The caller answers for these two: the text stays its own, and must be that long.
    void setText(char* text) { text_ = text; }
    void setLength(uint32_t length) { length_ = length; }

    void append(const SSLexLexeme& other);

    // Below, at or above 0 as this text sorts before, with or after the other.
    int compare(const SSLexLexeme& other) const;

    // The decimal number that the text starts with, or 0.
    uint32_t asUnsigned() const;

private:
    static constexpr size_t kTerminatorSize = 2;
    static constexpr size_t kInlineSize = 64;
    static constexpr size_t kQuickCopySize = 16;

    void decideTokenForParser() { forParser_ = parserToken_ ? parserToken_ : token_; }

    char* makeRoom(size_t length)
    {
        if (length + kTerminatorSize > kInlineSize) [[unlikely]] {
            longText_ = allocateBytes(length + kTerminatorSize);
            text_ = longText_.get();
        }
        length_ = static_cast<uint32_t>(length);
        std::fill_n(text_ + length, kTerminatorSize, '\0');
        return text_;
    }

    // For a lexeme whose text is in its own room. Most lexemes are a few bytes long, and a loop
    // over their bytes costs more than the rest of the lexeme: a short text goes over in one
    // fixed-width copy while the input has that many bytes, and the bytes copied past its end are
    // covered by the terminator or left unused.
    void copyText(std::string_view text, std::string_view input)
    {
        const auto after = static_cast<size_t>(input.data() + input.size() - text.data());
        if (text.size() < kQuickCopySize && after >= kQuickCopySize) {
            std::memcpy(shortText_, text.data(), kQuickCopySize);
            length_ = static_cast<uint32_t>(text.size());
            std::fill_n(shortText_ + length_, kTerminatorSize, '\0');
            return;
        }
        std::ranges::copy(text, makeRoom(text.size()));
    }

    char* text_ = shortText_;
    SSBytes longText_;
    uint32_t length_ = 0;
    uint32_t line_;
    uint32_t column_;
    uint32_t offset_ = 0;
    uint32_t token_;
    uint32_t parserToken_ = 0;
    uint32_t forParser_ = token_; // decided when a token is set, as the parser asks at every step
    char shortText_[kInlineSize];
    bool narrow_ = true;
};

static_assert(sizeof(SSLexLexeme) <= SSPooled::kCellSize);
