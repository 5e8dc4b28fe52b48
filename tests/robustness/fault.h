// Which of a run's requests, for memory or to the disk, are to fail.

#pragma once

#include <gtest/gtest.h>

#include <iostream>

class Fault {
public:
    enum class Span { Once, Onward };

    // `first` counts from 1.
    Fault(long first, Span span) : first_(first), span_(span) {}

    // Counts one more request.
    bool strikes()
    {
        ++requests_;
        return span_ == Span::Once ? requests_ == first_ : hasStruck();
    }

    bool hasStruck() const { return requests_ >= first_; }

private:
    long first_;
    Span span_;
    long requests_ = 0;
};

// Calls `trial` with a fault at the first request, at the second and so on, until the run is over
// before the fault is due or the test has failed.
template <typename Trial>
void forEachFault(Fault::Span span, Trial trial)
{
    const char* const spanName = span == Fault::Span::Once ? "once" : "onward";
    for (long first = 1; !testing::Test::HasFailure(); ++first) {
        SCOPED_TRACE(testing::Message() << "failing " << spanName << " at request " << first);
        Fault fault(first, span);
        trial(fault);
        if (!fault.hasStruck()) {
            EXPECT_GT(first, 1) << "nothing was made to fail";
            std::cout << first - 1 << " faults, " << spanName << std::endl;
            return;
        }
    }
}
