/*
 * Runs crowds of person records through instancing groups on a headless world and compares the
 * draws recorded for the last frame with hand-worked counts, matrices and per-instance values. The
 * usual path is to make a group, call Init, register a list of people, run a frame and read back
 * the draws by material. Lists are registered by address, so a test can edit its vector between
 * frames and see the change in the next one. Draw records belong to the last frame and are fetched
 * again after each step.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "render/enemy_instancing_manager.h"
#include "render/instancing_manager.h"
#include "tests/render/instancing_fixture.h"

namespace {

// Indexing is column first, so [3] is the translation column. The tolerance is absolute, 1e-4 per
// element, which absorbs the rounding of going from angles to a matrix by two different routes.
void ExpectNear(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
    }
}

// Walks one list through sizes around both limits. The batch is the index divided by 1000 and the
// place in it is the remainder, so 1001 people give draws of 1000 and 1, while 2300 give two full
// draws and 300 people are left out.
TEST_F(InstancingTest, BatchesSplitAtOneThousandAndClampAtTwoThousand) {
    InstancingGroup& group = MakeGroup("Swing", "playerswing");
    group.Init();
    const std::vector<Person*> everyone = MakePeople(2300);
    std::vector<Person*> list;
    group.AddGroup(list);

    // The expected draws are the instance counts in draw order; an empty vector means no draw call
    // is made at all, not a draw of zero instances.
    struct Case {
        int people;
        std::vector<int> draws;
    };
    const Case cases[] = {{0, {}},
                          {1, {1}},
                          {1000, {1000}},
                          {1001, {1000, 1}},
                          {2000, {1000, 1000}},
                          {2300, {1000, 1000}},
                          {1500, {1000, 500}}};
    // The order of the cases matters: 1500 follows 2300, so the second batch has to shrink from
    // 1000 to 500, and the overflow has ended before the list is filled again below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.people);
        // The list is registered once; what it holds now is drawn next frame.
        list.assign(everyone.begin(), everyone.begin() + c.people);
        h.Frames(1);
        const auto draws = DrawsWith(group.objMat);
        EXPECT_EQ(Counts(draws), c.draws);
        // The registered count is the unclamped one: it reads 2300 where just 2000 are drawn.
        EXPECT_EQ(group.RegisteredCount(), c.people);
        if (c.people == 1001) {
            // The 1001st person is the second batch's first instance.
            EXPECT_EQ(group.batches[1].size(), 1u);
            // Column 3 of an instance matrix is its world position, and the conversion to Vector3
            // drops the w. The match is exact because the position is copied through without
            // arithmetic that would round it.
            EXPECT_EQ(engine::Vector3(draws[1]->matrices[0][3]), everyone[1000]->transform->GetPosition());
            EXPECT_EQ(engine::Vector3(draws[0]->matrices[999][3]), everyone[999]->transform->GetPosition());
        }
    }
    // Overfull for one frame only in the table: one line, with the size of the overflow.
    EXPECT_EQ(h.log.Count("Swing: 2300 people registered, more than the 2000 it can draw"), 1);

    // The last case left 1500 people, so this is a second, separate overflow. Its three frames add
    // one log line between them, which with the one from the table makes two.
    list = everyone;
    h.Frames(3);
    EXPECT_EQ(Counts(DrawsWith(group.objMat)), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(h.log.Count("people registered, more than the 2000"), 2);  // once more, not once a frame
}

// The two sizes need a different number of draws, 1500 people in two batches and 2 in one, so
// equal bake counts show that the bake belongs to the group and not to the batch or the person.
TEST_F(InstancingTest, EachGroupBakesItsPoseOncePerFrameWhateverItsSize) {
    InstancingGroup& swing = MakeGroup("Swing", "playerswing");
    InstancingGroup& run = MakeGroup("Run", "playerrun");
    swing.Init();
    run.Init();
    std::vector<Person*> big = MakePeople(1500);
    std::vector<Person*> small = MakePeople(2);
    swing.AddGroup(big);
    run.AddGroup(small);
    h.Frames(2);

    // Taking the difference of two versions leaves out whatever bakes happened during set-up and
    // the first two frames.
    const uint32_t swingBefore = swing.bakedMesh->Version();
    const uint32_t runBefore = run.bakedMesh->Version();
    h.Frames(5);
    EXPECT_EQ(swing.bakedMesh->Version() - swingBefore, 5u);
    EXPECT_EQ(run.bakedMesh->Version() - runBefore, 5u);

    // Every draw of a group shows its own baked mesh, in this frame's pose of its template.
    for (InstancingGroup* g : {&swing, &run}) {
        // The expected pose is skinned here from the animator's current matrices, so no frame may
        // run between the last step and this loop; the clip would move on and the positions would
        // no longer match exactly.
        engine::Animator* animator = g->skinnedMesh->GetAnimator();
        ASSERT_NE(animator, nullptr);
        engine::Mesh expected;
        engine::SkinMesh(*engine::Humanoid::LowPolyMesh(), animator->SkinMatrices(), expected);
        for (const auto* d : DrawsWith(g->objMat))
            EXPECT_EQ(d->mesh, g->bakedMesh.get());
        EXPECT_EQ(g->bakedMesh->positions, expected.positions);
    }
    // The clips must give different poses, otherwise the comparisons above would also pass with
    // both groups showing the same pose.
    EXPECT_NE(swing.bakedMesh->positions, run.bakedMesh->positions);
}

// A brightness of 2 arrives as the instance value (2, 2, 2, 0). The checks cover both batches, a
// person without a brightness record, and what stays in the buffers once a batch shrinks.
TEST_F(InstancingTest, FlashedPersonBrightensOnlyItsOwnInstanceAndOnlyWhileFlashed) {
    InstancingGroup& group = MakeGroup("Swing", "playerswing");
    group.Init();
    std::vector<Person*> people = MakePeople(1001);
    group.AddGroup(people);
    people[3]->colorScaling->SetColorScaling(2);
    people[1000]->colorScaling->SetColorScaling(2);  // the second batch's first place
    people[7]->colorScaling = nullptr;               // before its mesh effects have set it up
    h.Frames(1);

    auto draws = DrawsWith(group.objMat);
    ASSERT_EQ(draws.size(), 2u);
    const engine::Vector4 flashed(2, 2, 2, 0), rest(0);
    // Person 7 has no brightness record and is expected at rest, the same as a person whose
    // brightness is 0.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(draws[0]->instanceValues[i], i == 3 ? flashed : rest) << "person " << i;
    }
    // Person 1000 lands in batch 1 at place 0, so a value written by overall index instead of by
    // batch would miss here.
    EXPECT_EQ(draws[1]->instanceValues[0], flashed);

    people[3]->colorScaling->SetColorScaling(0);
    people[1000]->colorScaling->SetColorScaling(0);
    // Dropping person 1000 takes the list from 1001 to 1000, so one draw remains. The brightness
    // was set back first, and the removed person is no longer visited by the group.
    people.pop_back();  // and the second batch empties
    h.Frames(1);
    // The old pointers refer to the previous frame's records, so they must be replaced before they
    // are read again.
    draws = DrawsWith(group.objMat);
    ASSERT_EQ(draws.size(), 1u);
    for (const auto& v : draws[0]->instanceValues)
        ASSERT_EQ(v, rest);
    // The values sent past a batch's count are zero too, so a shrunk batch shows no stale flash.
    for (const auto& v : group.colorGroups[1])
        ASSERT_EQ(v, rest);
}

// An instance matrix is built from the person's position, the yaw of its rotation and the mesh's
// local scale. Pitch and roll must leave no trace, and the outline draw uses the same position and
// yaw with a larger scale.
TEST_F(InstancingTest, OnlyTheYawTurnsAnInstanceAndTheOutlinePassDrawsAnEnlargedHull) {
    InstancingGroup& group = MakeGroup("SwingOutline", "playerswing", true);
    group.Init();
    std::vector<Person*> people = MakePeople(1001);
    group.AddGroup(people);
    Person& tipped = *people[0];
    tipped.transform->SetPosition({1, 2, 3});
    tipped.meshTransform->SetLocalScale({1.2f, 0.8f, 1.1f});
    tipped.colorScaling->SetColorScaling(2);

    // Multiplies out to translate * rotate * scale, so a vertex is scaled first, then turned about
    // the y axis, then moved. Another order would turn or scale the offset (1, 2, 3) as well.
    auto upright = [](float yawDegrees, engine::Vector3 scale) {
        engine::Matrix4x4 m = glm::translate(engine::Matrix4x4(1.0f), engine::Vector3(1, 2, 3));
        m = glm::rotate(m, yawDegrees * engine::Mathf::Deg2Rad, engine::Vector3(0, 1, 0));
        return glm::scale(m, scale);
    };
    // Pitch and roll of every size, yaws on both sides, and the straight-up and
    // straight-down poses where the yaw comes from the other axis.
    const engine::Vector3 turns[] = {{30, 50, 20},  {0, 0, 0},   {-70, 200, 45}, {10, -135, -80},
                                     {89, 300, 10}, {90, 40, 0}, {-90, 120, 30}, {0, 180, 0}};
    for (const engine::Vector3& euler : turns) {
        SCOPED_TRACE(testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
        tipped.transform->SetRotation(engine::EulerDegrees(euler));
        // The yaw is read back from the stored rotation instead of taken from the table, because
        // one rotation can be written with several sets of angles, and at a pitch of 90 or -90 yaw
        // and roll turn about the same axis.
        const float yaw = engine::ToEulerDegrees(tipped.transform->GetRotation()).y;
        h.Frames(1);
        const auto body = DrawsWith(group.objMat);
        const auto hull = DrawsWith(group.outlineMaterial);
        // With 1001 people the outline pass must split into batches exactly as the body pass does.
        ASSERT_EQ(Counts(body), (std::vector<int>{1000, 1}));
        ASSERT_EQ(Counts(hull), (std::vector<int>{1000, 1}));
        ExpectNear(body[0]->matrices[0], upright(yaw, {1.2f, 0.8f, 1.1f}));
        // The hull grows by a different amount on each axis: 1.2 to 1.36, 0.8 to 0.82 and 1.1 to
        // 1.23, so height gains the least.
        ExpectNear(hull[0]->matrices[0], upright(yaw, {1.36f, 0.82f, 1.23f}));
        // The hull is one flat colour: no brightening goes with it.
        EXPECT_EQ(hull[0]->instanceValues[0], engine::Vector4(0));
        EXPECT_EQ(body[0]->instanceValues[0], engine::Vector4(2, 2, 2, 0));
    }
}

// Poses belong to groups, so a person changes pose by having its list moved. Both calls have to
// fall between the same two frames, or the people would be missing or drawn twice for a frame.
TEST_F(InstancingTest, MovingAListToAnotherGroupChangesEveryonesPoseInTheSameFrame) {
    InstancingGroup& idle = MakeGroup("Idle", "playeridle");
    InstancingGroup& run = MakeGroup("Run", "playerrun");
    idle.Init();
    run.Init();
    std::vector<Person*> landed = MakePeople(30);
    idle.groupsOfPeople.push_back(&landed);  // users may also append to the lists directly
    h.Frames(1);
    EXPECT_EQ(Counts(DrawsWith(idle.objMat)), (std::vector<int>{30}));
    EXPECT_TRUE(DrawsWith(run.objMat).empty());

    idle.RemoveGroup(landed);
    run.AddGroup(landed);
    run.AddGroup(landed);  // a second registration must not draw everyone twice
    h.Frames(1);
    EXPECT_TRUE(DrawsWith(idle.objMat).empty());
    EXPECT_EQ(Counts(DrawsWith(run.objMat)), (std::vector<int>{30}));

    // Two registered lists fill the batches in registration order.
    std::vector<Person*> tower = MakePeople(980);
    // The 30 landed people come first, so the tower's first person takes place 30. The first batch
    // holds 970 of the tower's 980, and the other 10 go to the second.
    run.AddGroup(tower);
    h.Frames(1);
    const auto draws = DrawsWith(run.objMat);
    EXPECT_EQ(Counts(draws), (std::vector<int>{1000, 10}));
    EXPECT_EQ(engine::Vector3(draws[0]->matrices[30][3]), tower[0]->transform->GetPosition());
}

// Runs the same set-up with the switch on and off. The switch is set before Init, and each pass
// destroys its own managers and groups so that the next one starts with no instance registered.
TEST_F(InstancingTest, RiggedModeSetsUpNoGroupAndDrawsNothingInstanced) {
    for (bool rigged : {true, false}) {
        SCOPED_TRACE(rigged ? "rigged" : "instanced");
        GameConfig::USERIGGEDMESH = rigged;
        auto& managerObject = engine::CreateGameObject("InstancingManager");
        auto& manager = managerObject.AddComponent<InstancingManager>();
        manager.swingPeople = &MakeGroup("Swing", "playerswing");
        manager.idlePeople = &MakeGroup("Idle", "playeridle");
        manager.runPeople = &MakeGroup("Run", "playerrun");
        manager.dancePeople = &MakeGroup("Dance", "playerwin");
        manager.swingPeopleOutline = &MakeGroup("SwingOutline", "playerswing", true);
        auto& enemies =
            engine::CreateGameObject("EnemyInstancingManager").AddComponent<EnemyInstancingManager>();
        enemies.idleMinions = &MakeGroup("IdleMinions", "enemyidle");
        enemies.runMinions = &MakeGroup("RunMinions", "enemyrun");
        enemies.danceMinions = nullptr;  // not authored in this level
        EXPECT_EQ(InstancingManager::Instance.Get(), &manager);
        EXPECT_EQ(EnemyInstancingManager::Instance.Get(), &enemies);

        manager.Init();
        enemies.Init();
        std::vector<Person*> people = MakePeople(5);
        // Registered everywhere, as a caller that ignored the switch would.
        for (InstancingGroup* g : {manager.swingPeople, manager.idlePeople, manager.runPeople,
                                   manager.dancePeople, enemies.idleMinions, enemies.runMinions}) {
            g->AddGroup(people);
        }
        h.Frames(2);

        int instanced = 0;
        for (const auto& d : graphics->Null()->Draws())
            instanced += d.instanceCount;
        // Six groups get the five people, giving 30 instances. The swing outline group gets no
        // list and so adds nothing.
        EXPECT_EQ(instanced, rigged ? 0 : 6 * 5);
        EXPECT_EQ(manager.swingPeople->initialized, !rigged);
        // The missing group is reported just when instancing is set up, since rigged mode does not
        // prepare the groups.
        EXPECT_EQ(h.log.Contains("EnemyInstancingManager has no danceMinions group"), !rigged);

        engine::Destroy(managerObject);
        engine::Destroy(enemies.gameObject());
        // The group pointers are still read through the two managers after Destroy was called on
        // them, so this loop relies on the objects staying alive until the frame below.
        for (auto* g : {manager.swingPeople, manager.idlePeople, manager.runPeople, manager.dancePeople,
                        manager.swingPeopleOutline, enemies.idleMinions, enemies.runMinions}) {
            engine::Destroy(g->gameObject());
        }
        h.Frames(1);
        EXPECT_FALSE(InstancingManager::Instance);
        // Emptying the log keeps a message of one pass from answering the check of the next.
        h.log.Clear();
    }
}

TEST_F(InstancingTest, BrokenEntriesAndMissingAssetsFallBackSafely) {
    InstancingGroup& group = MakeGroup("Idle", "playeridle");
    // Both settings must be spoiled before Init, which is where the replacement material is made
    // and the batch size is brought back to 1000.
    group.objMat = nullptr;
    group.maxPerBatch = 5000;
    group.Init();
    EXPECT_TRUE(h.log.Contains("Idle has no material"));
    EXPECT_TRUE(h.log.Contains("5000 instances per batch is outside 1..1000; using 1000"));
    ASSERT_NE(group.objMat, nullptr);

    std::vector<Person*> people = MakePeople(3);
    people[1]->meshTransform = nullptr;  // drawn at scale 1
    Person noTransform;
    // The list becomes person 0, null, person 1, person 2 and a record with nothing set. Null and
    // the bare record are skipped without leaving a gap, so person 1 is drawn as instance 1 of 3.
    people.insert(people.begin() + 1, nullptr);
    people.push_back(&noTransform);
    group.AddGroup(people);
    h.Frames(1);
    const auto draws = DrawsWith(group.objMat);
    ASSERT_EQ(Counts(draws), (std::vector<int>{3}));
    EXPECT_EQ(engine::Vector3(draws[0]->matrices[1][3]), records[1].transform->GetPosition());
    // The length of column 1 is the scale along y; 1 shows that a missing mesh transform does not
    // collapse the person to nothing.
    EXPECT_FLOAT_EQ(glm::length(engine::Vector3(draws[0]->matrices[1][1])), 1.0f);

    // A group whose template is gone draws nothing and says why at set-up.
    InstancingGroup& orphan = MakeGroup("Orphan", "playerrun");
    engine::Destroy(orphan.skinnedMesh->gameObject());
    // A frame passes so that the template is really gone by the time Init looks for it.
    h.Frames(1);
    orphan.Init();
    EXPECT_TRUE(h.log.Contains("Orphan has no template model"));
    orphan.AddGroup(people);
    h.Frames(2);
    EXPECT_TRUE(DrawsWith(orphan.objMat).empty());
    EXPECT_EQ(Counts(DrawsWith(group.objMat)), (std::vector<int>{3}));
}

// Registration alone draws nothing without Init. The doInstancing flag, in contrast, can be
// switched between frames without registering the list again.
TEST_F(InstancingTest, NothingIsDrawnBeforeInitOrWithInstancingOff) {
    InstancingGroup& group = MakeGroup("Run", "playerrun");
    std::vector<Person*> people = MakePeople(4);
    group.groupsOfPeople.push_back(&people);
    h.Frames(1);
    EXPECT_TRUE(DrawsWith(group.objMat).empty());
    group.Init();  // starts with no lists: whoever registered before set-up registers again
    group.AddGroup(people);
    group.doInstancing = false;
    h.Frames(1);
    EXPECT_TRUE(DrawsWith(group.objMat).empty());
    group.doInstancing = true;
    h.Frames(1);
    EXPECT_EQ(Counts(DrawsWith(group.objMat)), (std::vector<int>{4}));
}

}  // namespace
