#include "lib_base/variant.h"

#include "lib_base/text/format.h"

namespace {

std::string dateText(DayNumber value)
{
    const auto [date, time] = decodeDateTime(value);
    return formatText("%02d/%02d/%04d %d:%d:%d", date.day, date.month, date.year, time.hour,
                      time.minute, time.second);
}

std::string valueText(const tVariant& value)
{
    switch (value.Type()) {
    case tVariant::kCharacter: return std::string(value.Text().view());
    case tVariant::kDate: return dateText(value.Date());
    case tVariant::kLogical: return value.Logical() ? ".T." : ".F.";
    case tVariant::kNumeric: return formatText("%.0f", value.Number());
    case tVariant::kUndefined: return "NIL";
    default: return "";
    }
}

} // namespace

tVariant::tVariant() = default;
tVariant::~tVariant() = default;

tVariant::tVariant(char type)
{
    SetType(type);
}

void tVariant::SetType(char type)
{
    if (type == kBinary)
        type = kCharacter;
    switch (type) {
    case kCharacter: payload_.emplace<tString>(); break;
    case kArray: payload_.emplace<OwnedList>(std::make_unique<tVariantList>()); break;
    case kNumeric: payload_.emplace<double>(); break;
    case kDate: payload_.emplace<DayNumber>(); break;
    case kLogical: payload_.emplace<bool>(); break;
    default: payload_.emplace<std::monostate>();
    }
    type_ = type;
}

void tVariantList::Dump(tString& text) const
{
    std::string lines;
    int index = 0;
    for (const tVariant* value : *this)
        lines += formatText("#%d [%c] [", index++, value->Type()) + valueText(*value) + "]\n";
    text += lines;
}
