#include "lib_base/platform/network.h"

#include "lib_base/scope.h"

#include <arpa/inet.h>
#include <netdb.h>

namespace {

// Empty for an address that has no text.
tString addressText(int family, const void* address)
{
    char buffer[INET6_ADDRSTRLEN];
    return inetNtop(family, address, buffer, sizeof(buffer));
}

tString firstAddressOf(const char* host)
{
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (!host || *host == '\0' || getaddrinfo(host, nullptr, &wanted, &results) != 0)
        return {};
    const ScopeExit release([&] { freeaddrinfo(results); });

    tString text;
    for (const addrinfo* result = results; result && text.IsEmpty(); result = result->ai_next)
        text = addressText(AF_INET, &reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr);
    return text;
}

} // namespace

void ipv4ToText(uint32_t address, tString& text)
{
    const auto byte = [address](int index) { return static_cast<uint8_t>(address >> 8 * index); };
    text.sprintf("%d.%d.%d.%d", byte(0), byte(1), byte(2), byte(3));
}

void ipv6ToText(const in6_addr& address, tString& text)
{
    text = addressText(AF_INET6, &address);
}

const char* inetNtop(int family, const void* address, char* buffer, socklen_t size)
{
    return inet_ntop(family, address, buffer, size);
}

bool hostToIPv4(const char* host, tString& address)
{
    address = firstAddressOf(host);
    return !address.IsEmpty();
}
