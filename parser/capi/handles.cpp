#include "parser/capi/handles.h"

#include <cstdlib>
#include <new>

namespace capi {
namespace {

SSInvalidHandleHandler invalidHandleHandler = nullptr;
void* invalidHandleUserData = nullptr;

} // namespace

bool checkTag(SSHandle handle, const char* expected)
{
    if (handle && std::memcmp(handle->tag, expected, sizeof handle->tag) == 0)
        return true;
    if (!invalidHandleHandler)
        std::abort();
    invalidHandleHandler(handle, expected, invalidHandleUserData, handle);
    return false;
}

Error copyOf(const SSException& exception) noexcept
{
    return Error(new (std::nothrow) SSCapiException(exception));
}

Error currentError() noexcept
{
    try {
        throw;
    } catch (const SSException& exception) {
        return copyOf(exception);
    } catch (SSException* thrown) {
        return copyOf(*std::unique_ptr<SSException>(thrown));
    } catch (const std::bad_alloc&) {
        return copyOf(SSExceptionOutOfStorage());
    } catch (...) {
        return copyOf(SSException("unknown exception in a handler", 0));
    }
}

} // namespace capi

using namespace capi;

void ssSetInvalidHandleHandler(SSInvalidHandleHandler handler, void* userData)
{
    invalidHandleHandler = handler;
    invalidHandleUserData = userData;
}

const char* ssExceptionMessage(SSHandle exception)
{
    return with<SSCapiException>(exception, &SSException::message);
}

int32_t ssExceptionCode(SSHandle exception)
{
    return with<SSCapiException>(exception, &SSException::code);
}

void ssExceptionDelete(SSHandle exception)
{
    destroy<SSCapiException>(exception);
}
