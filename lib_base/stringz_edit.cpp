// Reading and editing the text of a tString. Each edit checks its arguments, then sizes the block
// once for its result, so a failure leaves the text as it was.

#include "lib_base/stringz.h"

#include "lib_base/auto_char.h"
#include "lib_base/log.h"
#include "lib_base/scope.h"
#include "lib_base/text/ascii.h"
#include "lib_base/text/format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

constexpr int kFormatBufferSize = 10240;
constexpr int kVersionComponents = 4;

// What a (text, length) pair of arguments stands for.
std::string_view textArgument(const char* text, int length)
{
    if (!text || length < 0)
        return {};
    return length == 0 ? std::string_view(text) : std::string_view(text, length);
}

int64_t countOccurrences(const char* text, const std::string& find)
{
    int64_t count = 0;
    for (; (text = std::strstr(text, find.c_str())); text += find.size())
        ++count;
    return count;
}

long takeVersionComponent(const char*& version)
{
    const long number = std::strtol(version, nullptr, 10);
    version += std::strcspn(version, ".");
    if (*version == '.')
        ++version;
    return number;
}

[[gnu::format(printf, 2, 0)]] void assignFormatted(tString& string, const char* format,
                                                   va_list arguments)
{
    tAutoChar buffer;
    buffer.setSize(kFormatBufferSize);
    const int length = std::vsnprintf(buffer.data(), kFormatBufferSize, format, arguments);
    if (length < 0 || length >= kFormatBufferSize)
        failAssertion("Insufficient Buffer on tString::sprintf()");
    string = buffer.data();
}

} // namespace

char tString::operator[](int index) const
{
    if (index < 0 || index >= Length())
        failAssertion("string index out of bounds");
    return c_str()[index];
}

bool tString::IsBlank() const
{
    return trimmed(view()).empty();
}

int tString::ToInt() const
{
    return static_cast<int>(std::strtol(c_str(), nullptr, 10));
}

double tString::ToDouble() const
{
    return std::strtod(c_str(), nullptr);
}

int tString::CompareVersion(const char* other) const
{
    const char* own = c_str();
    if (!other)
        other = "";
    for (int i = 0; i < kVersionComponents; ++i) {
        const long ours = takeVersionComponent(own);
        const long theirs = takeVersionComponent(other);
        if (ours != theirs)
            return ours > theirs ? 1 : -1;
    }
    return 0;
}

void tString::Append(const char* text, int length)
{
    Append(textArgument(text, length));
}

void tString::AppendChars(char character, int count)
{
    beginEdit();
    if (count >= std::max(Capacity() - Length(), 1))
        reserve(int64_t{count} + Capacity());
    PutChars(character, count);
}

void tString::PutChars(char character, int count)
{
    beginEdit();
    if (count < 1)
        return;
    if (count >= Capacity() - Length())
        failAssertion();
    std::fill_n(unshare() + Length(), count, character);
    endAt(Length() + count);
}

void tString::Insert(int position, const tString& other)
{
    if (!other.IsEmpty())
        Insert(position, other.c_str(), other.Length());
}

void tString::Insert(int position, const char* text, int length)
{
    beginEdit();
    const std::string_view inserted = textArgument(text, length);
    if (!inserted.empty() && position >= 0 && position <= Length())
        splice(position, 0, inserted);
}

void tString::Overwrite(int position, const char* text, int length)
{
    beginEdit();
    if (position < 0 || position >= Capacity())
        return;
    const std::string written(textArgument(text, length).substr(0, Capacity() - position - 1));
    if (written.empty())
        return;
    std::ranges::copy(written, unshare() + position);
    endAt(Length());
}

void tString::Remove(int position, int length)
{
    beginEdit();
    if (length < 0)
        failAssertion("Invalid String Size on tString::Remove()");
    if (position < 0 || position >= Length())
        return;
    const int rest = Length() - position;
    splice(position, length == 0 ? rest : std::min(length, rest), {});
}

void tString::TrimLeft()
{
    const size_t blanks = std::min(view().find_first_not_of(' '), view().size());
    if (blanks > 0)
        Remove(0, static_cast<int>(blanks));
}

void tString::TrimRight()
{
    Remove(static_cast<int>(view().find_last_not_of(' ') + 1));
}

void tString::ReplaceChar(char from, char to)
{
    if (!IsEmpty())
        std::ranges::replace(std::span(Buffer(), Length()), from, to);
}

void tString::Replace(const char* find, const char* replacement)
{
    beginEdit();
    if (!find || !replacement)
        return;
    if (*find == '\0') {
        LogPrint(kLogCategory, LogLevel::Fatal, "\n[FATAL][SERVER] %s",
                 translated("Invalid find string size").c_str());
        return;
    }

    const std::string from(find);
    const int64_t occurrences = countOccurrences(c_str(), from);
    if (occurrences == 0)
        return;
    const std::string to(replacement);
    const std::string before(view());
    const int64_t growth = occurrences * (std::ssize(to) - std::ssize(from));
    reserve(Length() + std::max<int64_t>(growth, 0) + 1);

    const char* rest = before.c_str();
    char* out = ref_->text();
    for (const char* found; (found = std::strstr(rest, from.c_str())); rest = found + from.size())
        out = std::ranges::copy(to, std::copy(rest, found, out)).out;
    std::copy(rest, before.c_str() + before.size(), out);
    endAt(static_cast<int>(Length() + growth));
}

void tString::Replace(const tString& find, const tString& replacement)
{
    Replace(find.c_str(), replacement.c_str());
}

void tString::ReplaceFirst(const char* find, const tString& replacement)
{
    beginEdit();
    const char* found = find && !IsEmpty() ? std::strstr(c_str(), find) : nullptr;
    if (!found)
        return;
    const int removed = *find == '\0' ? Length() : static_cast<int>(std::strlen(find));
    splice(static_cast<int>(found - c_str()), removed, replacement.view());
}

void tString::Fill(char character, int count)
{
    beginEdit();
    if (count == 0)
        count = Capacity() - 1;
    if (count < 1)
        return;

    if (character != '\0' && Capacity() < count)
        reserve(int64_t{count} + 1);
    char* text = unshare();
    std::fill_n(text, std::min(count, Capacity()), character);
    endAt(character == '\0' ? 0 : std::min(count, Capacity() - 1));
}

void tString::ToAscii()
{
    beginEdit();
    std::string ascii(view());
    std::ranges::replace_if(
        ascii, [](unsigned char byte) { return byte > 127; }, '?');
    *this = tString(ascii);
}

void tString::GetSubStr(const tString& source, int position, int length)
{
    beginEdit();
    if (position < 0)
        failAssertion("invalid pos on tString::GetSubStr()");
    if (length < 0 || position > source.Length())
        failAssertion("invalid len on tString::GetSubStr()");
    store(source.view().substr(position, length));
}

tString tString::Copy(int position) const
{
    if (position > Length())
        failAssertion("invalid nb on tString::Copy()");
    return Copy(position, Length());
}

tString tString::Copy(int position, int length) const
{
    if (position < 0)
        failAssertion("invalid apos on tString::Copy()");
    if (length < 0 || position > Length())
        failAssertion("invalid len on tString::Copy()");

    const std::string_view part = view().substr(position, length);
    tString copy(static_cast<int>(part.size()) + 1, '\0');
    copy.Append(part);
    copy.keepCase_ = keepCase_;
    return copy;
}

void tString::SetInt(int number)
{
    *this = std::to_string(number);
}

void tString::SetDouble(double number)
{
    *this = formatText("%.6g", number);
}

void tString::sprintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    assignFormatted(*this, format, arguments);
}

void tString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    assignFormatted(*this, format, arguments);
}

tString operator+(const tString& string, const char* text)
{
    tString sum = string.Copy(0);
    sum.Append(text);
    return sum;
}

int strICmp(const char* a, const char* b)
{
    for (; *a != '\0' && asciiLower(*a) == asciiLower(*b); ++a, ++b) {
    }
    return static_cast<signed char>(asciiLower(*a)) - static_cast<signed char>(asciiLower(*b));
}

char* strTok(char* text, const char* delimiters, char** savePointer)
{
    return strtok_r(text, delimiters, savePointer);
}
