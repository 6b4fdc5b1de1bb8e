#pragma once

namespace testing_support {

// Counts the global operator new calls made while it lives, to hold a frame or
// a step to "no allocation once warm". A test program that uses it gets the
// counting allocator for its whole run (the replacement is linked in only then).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;

private:
    long start;
};

}  // namespace testing_support
