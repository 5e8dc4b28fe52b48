// tString, the text type of the library: a handle on a shared, counted block of characters.
//
// Copying a string shares its block, and every change first makes the block the string's own.
// Growth is exact, never doubled, so code that appends in a loop reserves room with SetSize.
// Failures are assertions and leave the string as it was. An argument may point into the very
// string that is being changed.

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <source_location>
#include <string_view>
#include <utility>

// No string grows beyond this many bytes: "String size overflow!".
inline constexpr int kDefaultMaxStringSize = 50 * 1024 * 1024;
extern int maxStringSize;

// A text block. The count has a cache line to itself, as handles on other threads write it.
struct tStrRef {
    static constexpr size_t kCacheLine = 64;
    static constexpr size_t kOverhead = 3 * kCacheLine; // what a block costs above its capacity

    std::mutex* lock = nullptr; // nothing installs one
    std::byte restOfLockLine[kCacheLine - sizeof(lock)]{};
    std::atomic<int64_t> count = 0;
    std::byte restOfCountLine[kCacheLine - sizeof(count)]{};
    int32_t capacity = 1; // room for the characters and their NUL
    int32_t length = 0;
    char textStart[8]{}; // the characters run on to the end of the allocation

    char* text() { return reinterpret_cast<char*>(this) + offsetof(tStrRef, textStart); }
};

// The block of every empty string. It is never counted, changed or freed.
extern constinit tStrRef emptyStrRef;

class tString {
public:
    tString() = default;
    // Null gives the shared empty block; any other text, "" too, gets a block of its own.
    tString(const char* text);
    // Exactly these bytes; none gives the shared empty block.
    explicit tString(std::string_view text);
    // At most `size` - 1 characters of `text`.
    tString(const char* text, int size);
    // Room for `size` bytes; a `fill` other than NUL is written `size` - 1 times.
    tString(int size, char fill);
    // The number in decimal.
    explicit tString(int number);
    explicit tString(unsigned number);
    explicit tString(long long number);
    explicit tString(unsigned long long number);

    tString(const tString& other);
    tString(tString&& other) noexcept;
    ~tString();

    tString& operator=(const tString& other);
    tString& operator=(tString&& other);
    tString& operator=(const char* text);
    tString& operator=(std::string_view text);

    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* string) { ::operator delete(string); }

    // Reading. Pointers and views are good until the string changes.
    const char* c_str() const { return ref_->text(); }
    std::string_view view() const { return {c_str(), static_cast<size_t>(Length())}; }
    operator std::string_view() const { return view(); }
    int Length() const { return ref_->length; }
    int Capacity() const { return ref_->capacity; }
    bool IsEmpty() const { return Length() == 0; }
    tStrRef* Ref() const { return ref_; }
    // An index outside the text is an assertion.
    char operator[](int index) const;
    // Nothing but blanks, or nothing at all.
    bool IsBlank() const;
    int ToInt() const;
    double ToDouble() const;
    // Compares up to four dotted numbers, as in "10.2.3": -1, 0 or 1.
    int CompareVersion(const char* other) const;

    friend bool operator==(const tString& a, std::string_view b) { return a.view() == b; }

    // Makes the block the string's own, with room for `size` bytes including the NUL.
    void SetSize(int size);
    // The same, then sets the length. Characters that this uncovers are the caller's to write.
    void SetLength(int length);
    // The characters, for writing in place. The block becomes the string's own first.
    char* Buffer();
    void Clear();
    // Shares `block`.
    void AttachRef(tStrRef* block);
    // Borrows `block` without counting it. Changing such a constant string is logged as misuse,
    // and makes it an ordinary string with a copy of the text. SetSize drops the text silently.
    void SetConstRef(tStrRef* block);

    // Appending and inserting. A `length` of 0 means up to the NUL of `text`. A null text or a
    // position outside the string changes nothing.
    void Append(const char* text, int length = 0);
    void Append(std::string_view text);
    void Append(const tString& other) { Append(other.view()); }
    void Append(char character);
    template <typename Text>
    tString& operator+=(const Text& text)
    {
        Append(text);
        return *this;
    }
    void AppendChars(char character, int count);
    // AppendChars for a caller that has already made room. Too little room is an assertion.
    void PutChars(char character, int count);
    void Insert(int position, const tString& other);
    void Insert(int position, const char* text, int length = 0);
    // Writes over the characters from `position` on, as far as the capacity allows. The length
    // stays, and so does the NUL that marks it.
    void Overwrite(int position, const char* text, int length = 0);

    // A `length` of 0 means up to the end.
    void Remove(int position, int length = 0);
    // Both take off blanks, and only blanks.
    void TrimLeft();
    void TrimRight();
    void ReplaceChar(char from, char to);
    // Every occurrence, from left to right. What was put in is not searched again.
    void Replace(const char* find, const char* replacement);
    void Replace(const tString& find, const tString& replacement);
    // An empty `find` stands for the whole text.
    void ReplaceFirst(const char* find, const tString& replacement);
    // A `count` of 0 means the whole capacity. Filling with NUL empties the string.
    void Fill(char character, int count = 0);
    // Every byte above 127 becomes '?'.
    void ToAscii();

    // Copying out. A position outside the text is an assertion; a length is cut to what is there.
    void GetSubStr(const tString& source, int position, int length);
    tString Copy(int position) const;
    tString Copy(int position, int length) const;

    void SetInt(int number);
    // Six significant digits.
    void SetDouble(double number);
    // One operation under two names. A result of 10240 bytes or more is an assertion.
    [[gnu::format(printf, 2, 3)]] void sprintf(const char* format, ...);
    [[gnu::format(printf, 2, 3)]] void Format(const char* format, ...);

    // The local time, as in "31/12/1999 23:59:58".
    void SetTimestamp();
    // Reads YYYY/MM/DD with any separators, YYYYMMDD, or three fields of any width between
    // slashes. In the fixed forms, the string's blanks and missing digits become '0'.
    void ParseDate(int& year, int& month, int& day);
    // The day number of "DD/MM/YYYY rest". A text without a blank is an assertion.
    long double ToDate(tString& rest) const;
    // Both move "YYYYMMDD HH:MM:SS", with or without ".mmm", by the local standard time's offset,
    // and an hour more with `daylightSaving`. Any other text gives false and an `error`.
    bool utcToLocal(tString& out, tString& error, bool daylightSaving) const;
    bool localToUTC(tString& out, tString& error, bool daylightSaving) const;

    // Backslashes become slashes. With `lower`, letters are folded too, the accented ones of
    // Latin-1 included, unless the string keeps its case.
    void NormalizePath(bool lower);
    // Slashes become backslashes.
    void BackslashPath(bool upper);
    bool KeepsCase() const { return keepCase_; }
    void SetKeepCase(bool keepCase) { keepCase_ = keepCase; }

private:
    static tStrRef* share(tStrRef* block);
    static void release(tStrRef* block);
    static void retire(tStrRef* block, int64_t sharesLeft);

    bool ownsBlock() const { return ref_->count.load(std::memory_order_acquire) == 1; }
    bool canAppendInPlace(size_t extra) const;
    bool holds(std::string_view text) const;
    void endAt(int length);

    void forgetConstRef();
    void beginEdit(std::source_location edit = std::source_location::current());
    void reserve(int64_t size);
    char* unshare();
    void store(std::string_view text);
    void splice(int position, int removed, std::string_view inserted);
    void appendGrowing(std::string_view text);
    void assignUnusual(const tString& other);

    tStrRef* ref_ = &emptyStrRef;
    bool keepCase_ = false;
    bool isConst_ = false;
    bool checkLimit_ = true;
};

tString operator+(const tString& string, const char* text);

// strcmp without regard to case.
int strICmp(const char* a, const char* b);

// strtok_r.
char* strTok(char* text, const char* delimiters, char** savePointer);

// The rest is what the engine does millions of times in a run.

inline tStrRef* tString::share(tStrRef* block)
{
    if (block != &emptyStrRef)
        block->count.fetch_add(1, std::memory_order_relaxed);
    return block;
}

inline void tString::release(tStrRef* block)
{
    if (block == &emptyStrRef)
        return;
    // The only holder has nobody to race with, and is spared the locked instruction.
    const bool alone = block->count.load(std::memory_order_acquire) == 1;
    const int64_t sharesLeft = alone ? 0 : block->count.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (sharesLeft <= 0)
        retire(block, sharesLeft);
}

inline tString::tString(const tString& other) : keepCase_(other.keepCase_)
{
    if (other.isConst_) [[unlikely]]
        store(other.view());
    else
        ref_ = share(other.ref_);
}

inline tString::tString(tString&& other) noexcept
    : ref_(std::exchange(other.ref_, &emptyStrRef)), keepCase_(other.keepCase_),
      isConst_(std::exchange(other.isConst_, false))
{
}

inline tString::~tString()
{
    if (!isConst_)
        release(ref_);
}

inline tString& tString::operator=(const tString& other)
{
    if (isConst_ || other.isConst_ || !other.ref_) [[unlikely]]
        assignUnusual(other);
    else if (ref_ != other.ref_)
        release(std::exchange(ref_, share(other.ref_)));
    keepCase_ = other.keepCase_;
    return *this;
}

inline tString& tString::operator=(tString&& other)
{
    if (isConst_ || other.isConst_) [[unlikely]]
        return *this = other;
    keepCase_ = other.keepCase_;
    release(std::exchange(ref_, std::exchange(other.ref_, &emptyStrRef)));
    return *this;
}

inline bool tString::canAppendInPlace(size_t extra) const
{
    return ref_ != &emptyStrRef && extra < static_cast<size_t>(Capacity() - Length()) &&
           !isConst_ && ownsBlock();
}

inline void tString::endAt(int length)
{
    ref_->length = length;
    ref_->text()[length] = '\0';
}

// Inline, as the engine empties a string at every line end.
inline void tString::Clear()
{
    if (isConst_) [[unlikely]]
        return AttachRef(&emptyStrRef);
    release(std::exchange(ref_, &emptyStrRef));
}

inline void tString::Append(std::string_view text)
{
    if (text.empty())
        return;
    if (!canAppendInPlace(text.size()))
        return appendGrowing(text);
    std::memmove(ref_->text() + Length(), text.data(), text.size());
    endAt(Length() + static_cast<int>(text.size()));
}

inline void tString::Append(char character)
{
    Append(std::string_view(&character, 1));
}
