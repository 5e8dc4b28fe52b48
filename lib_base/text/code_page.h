// From the Western European code page, 1252, to UTF-8.

#pragma once

#include <cstdint>
#include <memory>

enum class ConversionStatus : int16_t { UndefinedByte = -1, NothingToConvert = 0, Converted = 1 };

// The converted text. It is null for a text that is plain ASCII already, and for one with a byte
// that the code page leaves undefined, which is also reported on the console. A result beyond
// maxStringSize is an assertion.
std::unique_ptr<char[]> ExcodeUtf8(const char* text, ConversionStatus* status);
