// Numbers shown through a picture, the mask notation of the business language.
//
// '9' and 'Z' are digit positions, filled from the right; other characters are copied. What the
// digits do not reach is filled with zeros from the first '9' on, and is blank before it:
// 5 through "ZZ9,99" is "  5,00", and through "999,99" it is "005,00". A number that does not fit,
// with its sign, comes out as a '*' for each character of the picture. A null picture is an
// assertion.

#pragma once

#include "lib_base/stringz.h"

// The decimals are the digit positions after `separator`, which is ',' or '.'. Those after the
// eighth are zeros, and with `noDecimals` all are. The sign takes the place of a blank; a value
// that rounds to zero loses it. Returns 0.
int pictureNumber(const char* picture, double value, char separator, tString& text,
                  bool noDecimals = false);
int pictureNumberComma(const char* picture, double value, tString& text);

// A whole number: positions after a ',' show zeros. A minus sign is placed like a digit.
void pictureDigits(const char* picture, const char* digits, tString& text);
void pictureInt(const char* picture, int value, tString& text);
