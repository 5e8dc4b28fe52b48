// What the library prints.

#pragma once

#include <gtest/gtest.h>

#include <string>

// The standard output of `action`, which must not throw.
template <typename Action>
std::string outputOf(Action&& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}
