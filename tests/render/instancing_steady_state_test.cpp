#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/render/instancing_fixture.h"

// Counts heap allocations made by this test program while counting is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Replacing the global operators confuses GCC's new/delete pairing check.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A full crowd moving, flashing and changing pose every frame, with an outline
// pass and an overfull group: once the buffers have their size, a frame must
// not touch the heap.
TEST_F(InstancingTest, SteadyCrowdFramesAllocateNothing) {
    InstancingGroup& swing = MakeGroup("Swing", "playerswing", true);
    InstancingGroup& run = MakeGroup("Run", "playerrun");
    swing.Init();
    run.Init();
    std::vector<Person*> crowd = MakePeople(2000);
    std::vector<Person*> extra = MakePeople(300);
    swing.AddGroup(crowd);
    run.AddGroup(crowd);
    run.AddGroup(extra);  // 2300 on one group: clamped every frame

    auto step = [&](int frame) {
        for (size_t i = 0; i < crowd.size(); i += 7) {
            Person* p = crowd[i];
            p->transform->SetPosition(p->transform->GetPosition() + engine::Vector3(0, 0, 0.01f));
            p->colorScaling->SetColorScaling(static_cast<float>((frame + static_cast<int>(i)) % 3));
        }
        h.Frames(1);
    };
    for (int f = 0; f < 5; ++f)
        step(f);

    allocations = 0;
    counting = true;
    for (int f = 5; f < 15; ++f)
        step(f);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(Counts(DrawsWith(swing.objMat)), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(Counts(DrawsWith(swing.outlineMaterial)), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(Counts(DrawsWith(run.objMat)), (std::vector<int>{1000, 1000}));
}

}  // namespace
