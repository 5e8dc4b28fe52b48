#include "lib_base/text/code_page.h"

#include "lib_base/log.h"
#include "lib_base/stringz.h"
#include "lib_base/text/format.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr char16_t kUndefined = 0;

// The bytes 128 to 159. Every other byte is its own code point.
// clang-format off
constexpr char16_t kBeyondLatin1[] = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020,     0x2021,
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D,     kUndefined,
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013,     0x2014,
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E,     0x0178,
};
// clang-format on

char16_t codePointOf(unsigned char byte)
{
    const int index = byte - kFirstNonAscii;
    return index >= 0 && index < std::ssize(kBeyondLatin1) ? kBeyondLatin1[index] : byte;
}

char* putUtf8(char* out, char16_t codePoint)
{
    const auto put = [&](int marker, int bits) { *out++ = static_cast<char>(marker | bits); };
    if (codePoint < kFirstNonAscii) {
        put(0, codePoint);
        return out;
    }
    if (codePoint < 0x800) {
        put(0b1100'0000, codePoint >> 6);
    } else {
        put(0b1110'0000, codePoint >> 12);
        put(0b1000'0000, codePoint >> 6 & 0b11'1111);
    }
    put(0b1000'0000, codePoint & 0b11'1111);
    return out;
}

void warnOfUndefined(int byte)
{
    const std::string warning =
        formatText("*** Warning - ASCII %d - Invalid conversion from cp1252 to utf-8", byte);
    ConsolePrint("%s\n", translated(warning.c_str()).c_str());
    ConsolePrint("%s\n",
                 translated("*** Warning - Invalid conversion from cp1252 to utf-8").c_str());
}

} // namespace

std::unique_ptr<char[]> ExcodeUtf8(const char* text, ConversionStatus* status)
{
    const std::string_view source = text ? text : "";
    const size_t nonAscii =
        std::ranges::count_if(source, [](unsigned char byte) { return byte >= kFirstNonAscii; });
    *status = ConversionStatus::NothingToConvert;
    if (nonAscii == 0)
        return nullptr;

    auto converted = std::make_unique<char[]>(source.size() + 2 * nonAscii + 1);
    char* out = converted.get();
    for (const unsigned char byte : source) {
        const char16_t codePoint = codePointOf(byte);
        if (codePoint == kUndefined) {
            warnOfUndefined(byte);
            *status = ConversionStatus::UndefinedByte;
            return nullptr;
        }
        out = putUtf8(out, codePoint);
    }

    *status = ConversionStatus::Converted;
    if (out - converted.get() + 1 > maxStringSize)
        failAssertion("String size overflow - ExcodeUtf8 - in conversion from cp1252 to utf-8!");
    return converted;
}
