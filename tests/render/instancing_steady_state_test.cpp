#include "tests/render/instancing_fixture.h"
#include "tests/support/harness_allocations.h"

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

    {
        testing_support::AllocationCounter counter;
        for (int f = 5; f < 15; ++f)
            step(f);
        EXPECT_EQ(counter.Count(), 0);
    }
    EXPECT_EQ(Counts(DrawsWith(swing.objMat)), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(Counts(DrawsWith(swing.outlineMaterial)), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(Counts(DrawsWith(run.objMat)), (std::vector<int>{1000, 1000}));
}

}  // namespace
