// A value of the business language, tagged with the language's own type letter.

#pragma once

#include "lib_base/arrays.h"
#include "lib_base/numbers/dates.h"
#include "lib_base/stringz.h"

#include <memory>
#include <variant>

class tVariantList;

class tVariant {
public:
    // Any other letter is kept as it is given, and has no payload.
    static constexpr char kUndefined = 'U';
    static constexpr char kCharacter = 'C';
    static constexpr char kBinary = 'I'; // a text that holds NULs; SetType makes it kCharacter
    static constexpr char kArray = 'A';
    static constexpr char kNumeric = 'N';
    static constexpr char kDate = 'D';
    static constexpr char kLogical = 'L';

    tVariant();
    explicit tVariant(char type);
    ~tVariant();

    char Type() const { return type_; }
    // Replaces the value by the empty one of `type`.
    void SetType(char type);
    void Clear() { SetType(kUndefined); }

    // The payload. Asking for that of another type is an assertion.
    // clang-format off
    tString&            Text()          { return payload<tString>(*this); }
    const tString&      Text() const    { return payload<tString>(*this); }
    tVariantList&       List()          { return *payload<OwnedList>(*this); }
    const tVariantList& List() const    { return *payload<OwnedList>(*this); }
    double&             Number()        { return payload<double>(*this); }
    double              Number() const  { return payload<double>(*this); }
    DayNumber&          Date()          { return payload<DayNumber>(*this); }
    DayNumber           Date() const    { return payload<DayNumber>(*this); }
    bool&               Logical()       { return payload<bool>(*this); }
    bool                Logical() const { return payload<bool>(*this); }
    // clang-format on

private:
    using OwnedList = std::unique_ptr<tVariantList>;

    template <typename T, typename Self>
    static std::conditional_t<std::is_const_v<Self>, const T&, T&> payload(Self& self)
    {
        auto* held = std::get_if<T>(&self.payload_);
        if (!held)
            failAssertion();
        return *held;
    }

    char type_ = kUndefined;
    std::variant<std::monostate, tString, OwnedList, double, DayNumber, bool> payload_;
};

class tVariantList : public tAutoArray<tVariant> {
public:
    // Appends a line for each element, such as "#0 [C] [abc]". Nested arrays show no value.
    void Dump(tString& text) const;
};
