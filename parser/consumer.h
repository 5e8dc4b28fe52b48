// A consumer is the lexer's input. It keeps the bytes from the start of the current lexeme on in
// a buffer, delivers them as characters, and counts lines and columns.
//
// The first lexeme of an input is at line 0, column 0. All later ones count from 1.

#pragma once

#include "parser/allocation.h"
#include "parser/table_format.h"

#include <span>
#include <string_view>

enum class ConsumerType : uint32_t { Bytes = 0, Utf16 = 1, Text = 2 };

// A place in the input that a scan can return to.
struct SSLexMark {
    uint32_t position = 0; // in the buffer
    uint32_t lines = 1;    // line ends since the start of the lexeme
    uint32_t column = 1;

    SSLexMark() = default;
    SSLexMark(uint32_t position, uint32_t lines, uint32_t column)
        : position(position), lines(lines), column(column)
    {
    }

    // Copied field by field, because it is written that way: one wide load of several fresh
    // narrow stores stalls the processor, and did so for half of the lexer's time.
    SSLexMark(const SSLexMark& other) : SSLexMark(other.position, other.lines, other.column) {}
    SSLexMark& operator=(const SSLexMark& other)
    {
        position = other.position;
        lines = other.lines;
        column = other.column;
        return *this;
    }

    void stepOver(uint32_t character, uint32_t size)
    {
        position += size;
        lines += character == '\n';
        column = character == '\n' ? 1 : column + 1;
    }
};

class SSLexConsumer : public SSExceptionPresent {
public:
    virtual ~SSLexConsumer() = default;

    // Delivers the next character into current(); false at the end of the input.
    virtual bool nextChar();

    // Reads more input into the free space and returns the number of bytes; 0 at the end.
    virtual uint32_t refill() = 0;

    // Drops the bytes before the current lexeme; false when that lexeme starts the buffer.
    bool compact();
    // Enlarges the buffer by the increment; false when there is none.
    bool grow();
    // Adds input. Raises LexemeTooLong when no room can be made for it.
    bool append(std::string_view data);

    ConsumerType type() const { return type_; }
    uint32_t charSize() const { return type_ == ConsumerType::Utf16 ? 2 : 1; }
    uint32_t capacity() const { return static_cast<uint32_t>(buffer_.size()); }
    uint32_t dataLength() const { return dataLength_; }
    uint32_t current() const { return at_.current; }
    uint32_t charCount() const { return at_.charCount; }
    bool atEnd() const { return at_.exhausted && !hasUnreadChar(); }

    // Where the next character is.
    const SSLexMark& mark() const { return at_.next; }

    // The current lexeme: where it starts, and its text if it ends at `end`.
    uint32_t lexemeStart() const { return at_.lexemeStart; }
    uint32_t lexemeLine() const { return at_.lineBase; }
    uint32_t lexemeColumn() const { return at_.startColumn; }
    uint32_t lexemeOffset() const { return at_.lexemeStart + at_.bufferOffset; }
    std::string_view lexemeText(const SSLexMark& end) const
    {
        return {buffer_.data() + at_.lexemeStart, end.position - at_.lexemeStart};
    }

    // Ends the current lexeme. What was read beyond `end` will be delivered again.
    void startLexemeAt(SSLexMark end)
    {
        at_.lexemeStart = end.position;
        at_.lineBase += end.lines;
        at_.startColumn = end.column;
        at_.next = {end.position, 0, end.column};
    }

    // Takes the line end that opens the current lexeme out of it, except in the first lexeme.
    void dropLeadingLineEnd(SSLexMark& end);

    // How far the bytes have moved to the front since the last call; marks must follow them.
    uint32_t takeShift() { return std::exchange(at_.shift, 0); }

    // Whether the lexer may take the bytes of buffered() in place of calling nextChar().
    bool deliversBufferedBytes() const
    {
        return !charByChar_ && !pendingChar_ && type_ != ConsumerType::Utf16;
    }
    std::string_view buffered() const { return {buffer_.data(), dataLength_}; }
    void deliveredUpTo(SSLexMark next)
    {
        at_.charCount += next.position - at_.next.position;
        at_.next = next;
    }

protected:
    SSLexConsumer(ConsumerType type, uint32_t increment) : type_(type), increment_(increment) {}

    // Starts over with a copy of `data`, in a buffer of at least `capacity` bytes.
    void load(std::string_view data, uint32_t capacity = 0);
    // Starts over with the whole of the input, which is at its end at once when it is empty.
    void loadWhole(std::string_view data);

    bool hasUnreadChar() const { return dataLength_ - at_.next.position >= charSize(); }

    std::span<char> freeSpace() { return std::span(buffer_).subspan(dataLength_); }
    bool makeRoom(size_t size);

    // The body of a refill: `read` fills a std::span<char> and returns how many bytes it gave.
    // Raises LexemeTooLong when it has more, but one lexeme takes up a buffer that cannot grow.
    uint32_t refillWith(auto read)
    {
        compact();
        if (!freeSpace().empty() || grow())
            return read(freeSpace());
        char more;
        if (read(std::span(&more, 1)) != 0)
            fail(SSError::LexemeTooLong, dataLength_);
        return 0;
    }

    ConsumerType type_;
    uint32_t increment_;       // what the buffer grows by; 0 for never
    uint32_t pendingChar_ = 0; // delivered before any input, unless 0
    bool charByChar_ = false;  // set by a subclass whose nextChar() must see every character

private:
    friend class SSLexInputFile;

    // Everything that starts over with a new input.
    struct Progress {
        SSLexMark next;
        uint32_t lexemeStart = 0;
        uint32_t lineBase = 0;
        uint32_t startColumn = 0;
        uint32_t bufferOffset = 0; // of the buffer's first byte, in the input
        uint32_t shift = 0;
        uint32_t current = 0;
        uint32_t charCount = 0;
        bool exhausted = false;
        bool littleEndian = true;
    };

    bool ensureUnreadChar();
    uint32_t unreadChar() const;
    void skipByteOrderMark();

    SSVector<char> buffer_;
    uint32_t dataLength_ = 0;
    Progress at_;
};

// Reads a copy of a text.
class SSLexStringConsumer : public SSLexConsumer {
public:
    SSLexStringConsumer(std::string_view text, ConsumerType type);
    explicit SSLexStringConsumer(std::u16string_view text);

    // Starts over with another text. Allocates only for one longer than all before it.
    void setText(std::string_view text) { loadWhole(text); }

    uint32_t refill() override { return 0; }
};

// Reads what a subclass hands over, one character at a time.
class SSLexDataConsumer : public SSLexConsumer {
public:
    static constexpr uint32_t kSmallestIncrement = 512;

    SSLexDataConsumer(uint32_t bufferLength, uint32_t increment);

    // The number of bytes received so far.
    uint32_t dataEnd() const { return dataEnd_; }

    uint32_t refill() override;

protected:
    // Places the next character in unit_; false at the end of the input.
    virtual bool moreData() { return false; }

    char16_t unit_ = 0;

private:
    uint32_t dataEnd_ = 0;
};

// What a UTF-16 input may start with.
inline constexpr std::string_view kBigEndianMark = "\xFE\xFF";
inline constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
