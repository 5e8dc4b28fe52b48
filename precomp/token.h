// The token: what statements and rules are made of. Nothing after the parser looks at raw text.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/cell_pool.h"
#include "lib_base/stringz.h"
#include "precomp/grammar/productions.h"

#include <memory>
#include <utility>

namespace precomp {

// The string itself is the token's text.
class tSpcString final : public tString, public Pooled<tSpcString> {
public:
    using Pooled::operator new;
    using Pooled::operator delete;

    tSpcString() = default;
    // A text that the caller keeps, such as a shared word, is copied straight into place, where a
    // parameter taken by value costs a copy, a move and a destructor for every token read.
    explicit tSpcString(const tString& text, TokenType type = TokenType::None, tString spacing = {})
        : tString(text), type(type), spacing(std::move(spacing))
    {
    }
    explicit tSpcString(tString&& text, TokenType type = TokenType::None, tString spacing = {})
        : tString(std::move(text)), type(type), spacing(std::move(spacing))
    {
    }
    tSpcString(int size, char fill) : tString(size, fill) {}

    // A copy has no offset and no next word.
    tSpcString(const tSpcString& other)
        : tString(other), stoodApart(other.stoodApart), type(other.type), spacing(other.spacing)
    {
    }

    ~tSpcString()
    {
        while (nextWord)
            nextWord = std::move(nextWord->nextWord);
    }

    // Takes over everything but the next word.
    void Assign(const tSpcString& other)
    {
        tString::operator=(other);
        stoodApart = other.stoodApart;
        type = other.type;
        spacing = other.spacing;
        offset = other.offset;
        nextWord.reset();
    }

    void SetText(std::string_view text) { tString::operator=(text); }
    bool HasBlankBefore() const { return stoodApart || !spacing.IsEmpty(); }

    // A blank stood before this token, though its spacing may no longer say so: rules drop most
    // spacing. The blank is written after all where two words would run together without it.
    bool stoodApart = false;
    TokenType type = TokenType::None;
    tString spacing;
    // The token's column, until the language checker puts its place in the checked text here.
    int offset = 0;
    // The rest of an entry of several words, in the word list of a restricted marker.
    std::unique_ptr<tSpcString> nextWord;
};

using TokenList = tAutoArray<tSpcString>;

// Most statements have no more tokens than this.
inline constexpr int kShortTokenList = 16;

} // namespace precomp

template <>
struct ArrayStorage<precomp::tSpcString>
    : PooledArrayStorage<precomp::kShortTokenList * sizeof(void*)> {
};
