// What stands behind the handles of the C interface: the tag check on the way in, and the barrier
// that keeps exceptions from getting out.

#pragma once

#include "parser/capi/ss_api.h"
#include "parser/exception.h"

#include <cstring>
#include <functional>

// A handle points to this part of its object. Each tagged class names its tag `kTag`.
struct SSCorrelator {
    explicit SSCorrelator(const char* name) { std::memcpy(tag, name, sizeof tag); }

    char tag[4];
};

struct SSCapiException : SSException, SSCorrelator {
    static constexpr const char* kTag = "SSEX";

    explicit SSCapiException(const SSException& exception)
        : SSException(exception), SSCorrelator(kTag)
    {
    }
};

namespace capi {

using Error = std::unique_ptr<SSCapiException>;

constexpr int kFailed = 1;

constexpr int status(bool succeeded)
{
    return succeeded ? 0 : kFailed;
}

// A function of the caller's, with the user data that is its last argument.
template <typename Handler>
struct Callback {
    Handler handler = nullptr;
    void* userData = nullptr;

    explicit operator bool() const { return handler != nullptr; }
    auto operator()(auto... arguments) const { return handler(arguments..., userData); }
};

// Reports a mismatch to the invalid-handle handler.
bool checkTag(SSHandle handle, const char* expected);

// Null when there is no memory for it.
Error copyOf(const SSException& exception) noexcept;
// A copy of whatever is being handled.
Error currentError() noexcept;

template <typename Object>
Object* objectOf(SSHandle handle)
{
    return checkTag(handle, Object::kTag) ? static_cast<Object*>(handle) : nullptr;
}

// Null also for the lexemes that the parser makes up, which have no tag.
template <typename Object>
SSHandle handleOf(Object* object)
{
    return dynamic_cast<SSCorrelator*>(object);
}

// Applies something that cannot throw to a handle's object. A bad handle gives 0, or nothing.
template <typename Object>
auto with(SSHandle handle, auto operation, auto... arguments)
{
    using Result = decltype(std::invoke(operation, std::declval<Object&>(), arguments...));
    Object* object = objectOf<Object>(handle);
    return object ? std::invoke(operation, *object, arguments...) : std::decay_t<Result>();
}

// Applies something that may raise. The error goes to the object's `error`.
template <typename Object, typename Result>
Result attempt(SSHandle handle, Result failure, auto operation)
{
    Object* object = objectOf<Object>(handle);
    if (!object)
        return failure;
    try {
        const Result result = std::invoke(operation, *object);
        if (const auto pending = object->takeException())
            object->error = copyOf(*pending);
        return result;
    } catch (...) {
        object->takeException();
        object->error = currentError();
        return failure;
    }
}

template <typename Object>
SSHandle create(SSHandle* errorOut, auto&&... arguments)
{
    Error error;
    std::unique_ptr<Object> object;
    try {
        object = std::make_unique<Object>(arguments...);
        if constexpr (std::is_base_of_v<SSExceptionPresent, Object>) {
            if (object->pendingException()) {
                error = copyOf(*object->pendingException());
                object.reset();
            }
        }
    } catch (...) {
        error = currentError();
    }
    if (errorOut)
        *errorOut = error.release();
    return object.release();
}

// A creator's answer to a bad handle, which is no exception.
inline SSHandle refuse(SSHandle* errorOut)
{
    if (errorOut)
        *errorOut = nullptr;
    return nullptr;
}

template <typename Object>
void destroy(SSHandle handle)
{
    delete objectOf<Object>(handle);
}

template <typename Object>
SSHandle takeError(SSHandle handle)
{
    return with<Object>(handle, [](Object& object) { return object.error.release(); });
}

template <typename Object, typename Handler>
void setCallback(SSHandle handle, Callback<Handler> Object::*callback, Handler handler,
                 void* userData)
{
    with<Object>(handle, [&](Object& object) { object.*callback = {handler, userData}; });
}

template <typename Object>
int release(SSHandle handle)
{
    Object* object = objectOf<Object>(handle);
    if (!object || object->refCount() == 0)
        return kFailed;
    object->release(true);
    return 0;
}

} // namespace capi
