// Network addresses as text.

#pragma once

#include "lib_base/stringz.h"

#include <netinet/in.h>

// The lowest byte of `address` comes first.
void ipv4ToText(uint32_t address, tString& text);

// Empties `text` on failure.
void ipv6ToText(const in6_addr& address, tString& text);

// inet_ntop.
const char* inetNtop(int family, const void* address, char* buffer, socklen_t size);

// The first IPv4 address of `host`. Without one, `address` is emptied and the result is false.
bool hostToIPv4(const char* host, tString& address);
