// No exception may cross the C interface, and the one that has to be stopped may well be about
// memory having run out. Nothing here allocates.

#pragma once

#include "include/kormix.h"
#include "lib_base/log.h"

#include <cstdio>
#include <exception>
#include <memory>

inline constexpr const char* kUnknownException = "unknown exception during preprocessing";

// The result of `action`; or, if it throws, KORMIX_ERRORS once `report` has been given the reason.
template <typename Action, typename Report>
int guarded(Action action, Report report) noexcept
{
    try {
        return action();
    } catch (tAssertException* thrown) {
        const std::unique_ptr<tAssertException> failure(thrown);
        constexpr size_t kTextSize = 512;
        char text[kTextSize];
        std::snprintf(text, sizeof text, "assert: %s [%s]",
                      failure && failure->message() ? failure->message() : "halt",
                      failure && failure->file() ? failure->file() : "?");
        report(text);
    } catch (const std::exception& exception) {
        report(exception.what());
    } catch (...) {
        report(kUnknownException);
    }
    return KORMIX_ERRORS;
}
