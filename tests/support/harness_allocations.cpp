#include "tests/support/harness_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<int> counters{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counters.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort's buffer uses it): left to the
// runtime, its memory would come from another allocator than the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counters.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace testing_support {

AllocationCounter::AllocationCounter() : start(allocations.load()) {
    counters.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    counters.fetch_sub(1);
}
long AllocationCounter::Count() const {
    return allocations.load() - start;
}

}  // namespace testing_support
