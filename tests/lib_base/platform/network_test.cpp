/*
 * Checks addresses written as text and host names turned into IPv4 text.
 */
#include "lib_base/platform/network.h"

#include <gtest/gtest.h>

TEST(Network, AddressesAsText)
{
    tString text;
    // The lowest byte comes first in the text: 0x0A is the 10.
    ipv4ToText(0xFF'00'01'0A, text);
    EXPECT_EQ(text.view(), "10.1.0.255");
    ipv6ToText(in6addr_loopback, text);
    EXPECT_EQ(text.view(), "::1");
    EXPECT_TRUE(hostToIPv4("127.1", text));
    EXPECT_EQ(text.view(), "127.0.0.1");
    EXPECT_FALSE(hostToIPv4("::1", text)); // not fooled by what `text` held
    EXPECT_FALSE(hostToIPv4(nullptr, text));
}
