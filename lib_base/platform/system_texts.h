// Fixed English texts for what the operating system tells by number.

#pragma once

// Unlike strerror, the same in every locale and every version of the C library.
const char* errnoText(int code);

constexpr int osKind()
{
    constexpr int kLinux = 5;
    return kLinux;
}

const char* osName(int kind = osKind());
