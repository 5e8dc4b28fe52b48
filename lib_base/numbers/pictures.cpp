#include "lib_base/numbers/pictures.h"

#include "lib_base/log.h"
#include "lib_base/numbers/digits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int kMaxDecimals = 8;

bool isDigitPosition(char c)
{
    return c == '9' || c == 'Z';
}

int digitPositions(std::string_view picture)
{
    return static_cast<int>(std::ranges::count_if(picture, isDigitPosition));
}

class Picture {
public:
    Picture(const char* text, char separator)
    {
        if (!text)
            failAssertion();
        text_ = text;
        const size_t point = separator == ',' || separator == '.' ? text_.find(separator) : kNone;
        decimals_ = point == kNone ? 0 : digitPositions(text_.substr(point));
        // Blanking the separator would turn a half into fifty.
        firstShown_ = std::min({text_.find('9'), point, text_.size()});
    }

    int positions() const { return digitPositions(text_); }
    int decimals() const { return decimals_; }
    std::string overflow() const { return std::string(text_.size(), '*'); }

    // The picture with `digits`, which must fit, in place. Nothing when a wanted sign finds none.
    std::optional<std::string> filled(std::string_view digits, bool withSign) const
    {
        std::string result(text_);
        for (size_t i = result.size(); i-- > 0;) {
            char& shown = result[i];
            if (!digits.empty()) {
                if (isDigitPosition(shown)) {
                    shown = digits.back();
                    digits.remove_suffix(1);
                }
            } else if (i < firstShown_ || shown == ' ') {
                shown = std::exchange(withSign, false) ? '-' : ' ';
            } else if (isDigitPosition(shown)) {
                shown = '0';
            }
        }
        return withSign ? std::nullopt : std::optional(result);
    }

private:
    static constexpr size_t kNone = std::string_view::npos;

    std::string_view text_;
    int decimals_;
    size_t firstShown_;
};

// The digits of `value` down to its last decimal, of which only the first `computed` are not zeros.
std::string digitsOf(double value, int decimals, int computed)
{
    char buffer[40];
    int point = 0;
    int negative = 0;
    fcvtSafe(computed, &point, &negative, buffer, sizeof(buffer), value);
    std::string digits(buffer);
    digits.resize(std::max(point + decimals, 0), '0');
    return digits;
}

std::string numberThrough(const Picture& picture, double value, bool noDecimals)
{
    if (!std::isfinite(value))
        return picture.overflow();
    const std::string digits = digitsOf(
        value, picture.decimals(), noDecimals ? 0 : std::min(picture.decimals(), kMaxDecimals));
    const bool negative = value < 0;
    if (std::ssize(digits) + negative > picture.positions())
        return picture.overflow();

    std::optional<std::string> text = picture.filled(digits, negative);
    if (!negative || digits.find_first_not_of('0') != std::string::npos)
        return text.value_or(picture.overflow());

    // A zero has no sign to show, but its place stays: the result keeps the picture's length.
    const size_t sign = text ? text->find("-0") : std::string::npos;
    if (sign == std::string::npos)
        return *picture.filled(digits, false);
    (*text)[sign] = ' ';
    return *text;
}

} // namespace

int pictureNumber(const char* picture, double value, char separator, tString& text, bool noDecimals)
{
    text = numberThrough(Picture(picture, separator), value, noDecimals);
    return 0;
}

int pictureNumberComma(const char* picture, double value, tString& text)
{
    return pictureNumber(picture, value, ',', text);
}

void pictureDigits(const char* picture, const char* digits, tString& text)
{
    const Picture mask(picture, ',');
    const std::string placed = (digits ? digits : "") + std::string(mask.decimals(), '0');
    text = std::ssize(placed) > mask.positions() ? mask.overflow() : *mask.filled(placed, false);
}

void pictureInt(const char* picture, int value, tString& text)
{
    pictureDigits(picture, std::to_string(value).c_str(), text);
}
