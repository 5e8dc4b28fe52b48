// Assertions are thrown by pointer, so a test that expects one must also delete it.

#pragma once

#include "lib_base/log.h"

#include <memory>
#include <optional>
#include <string>

// The message of the assertion that `action` throws ("" when it has none), or nothing when
// `action` returns.
template <typename Action>
std::optional<std::string> assertionOf(Action&& action)
{
    try {
        action();
    } catch (tAssertException* thrown) {
        const std::unique_ptr<tAssertException> failure(thrown);
        return failure->message() ? failure->message() : "";
    }
    return std::nullopt;
}
