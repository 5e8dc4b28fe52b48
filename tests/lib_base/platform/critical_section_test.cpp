/*
 * Checks that the thread holding a tCriticalSection can take it again while another thread's
 * TryLock fails.
 */
#include "lib_base/platform/critical_section.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CriticalSection, AdmitsItsOwnerAgainAndNobodyElse)
{
    tCriticalSection section;
    const SectionLock lock(section);
    ASSERT_TRUE(section.TryLock());
    section.Unlock();
    std::thread([&] { EXPECT_FALSE(section.TryLock()); }).join();
    EXPECT_EQ(section.Owner(), pthread_self());
}
