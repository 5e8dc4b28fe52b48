// Running the codec on bytes in memory, with zlib as its judge.

#pragma once

#include "archive/gz/state.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>

using namespace std::string_literals;
using testing::HasSubstr;

struct Outcome {
    int status = 0; // thrown, or else the state's
    std::string data;
    std::string messages; // of both streams
};

// Calls `action` with a fresh codec state, a descriptor that holds `input` and one to write to.
Outcome runCodec(const std::string& input, const std::function<void(int, int)>& action);

Outcome compressed(const std::string& text, int level = kGzDefaultLevel);

// The first member of `packed`, in any format. `configure` may change the settings.
Outcome decoded(const std::string& packed, const std::function<void()>& configure = {});

// Expects the decoder to give `text` without a word, or to fail with `message`.
void expectDecodes(const std::string& packed, const std::string& text);
void expectRejected(const std::string& packed, const std::string& message);

// Every cut and many flipped bits end in a status, and never in a fault that a sanitizer sees.
// A format that can tell when it was cut short must do so from `detectsCutsOf` missing bytes on.
void expectSurvivesDamage(const std::string& packed, size_t detectsCutsOf);

// A gzip member made by zlib, and what zlib reads in one ("<rejected>" if it will not).
std::string zlibMember(const std::string& text, int level = 6, int strategy = 0);
std::string zlibText(const std::string& member);

std::string noise(size_t size, unsigned seed = 1);
std::string prose(size_t size);
std::string littleEndian(uint32_t number, size_t bytes = 4);

// Bits for a fixture. `number` writes a value in the stream's own order, and `code` writes "0110"
// from left to right.
class Bits {
public:
    enum Order { LowestFirst, HighestFirst };
    explicit Bits(Order order) : order_(order) {}

    Bits& number(unsigned value, unsigned width);
    Bits& code(std::string_view digits);
    const std::string& bytes() const { return bytes_; }

private:
    void put(bool bit);

    Order order_;
    std::string bytes_;
    size_t count_ = 0;
};

// ---- Members of each format, made by hand

// LZW of `text`, as ".Z" files hold it. In block mode the dictionary is cleared whenever it is
// full.
std::string lzwEncoded(const std::string& text, unsigned maxWidth, bool blockMode);

// Pack of a text of `length` bytes. `levels` are the stored leaf counts.
std::string packOf(char length, const std::string& levels, const std::string& bytes,
                   std::string_view codes);

// LZH of these bits, which end without the item count of zero that may be left out.
std::string lzhOf(const Bits& bits);
// Each of the block's three codes has a single symbol.
Bits& uniformBlock(Bits& bits, unsigned count, unsigned item, unsigned distance = 0);

// A zip file whose first entry holds `text`, stored (method 0) or deflated (8). Flag 8 puts its
// sizes behind the data.
std::string zipEntry(const std::string& text, unsigned method, unsigned flags = 0);
