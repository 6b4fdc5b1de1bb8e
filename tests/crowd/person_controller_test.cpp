#include <gtest/gtest.h>

#include <algorithm>

#include "crowd/person_controller.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"
#include "tests/crowd/crowd_fixture.h"

using crowd_test::CrowdWorld;
using engine::Vector3;

namespace {

// Moves the level's land position and lets the path manager take it up, as a level load does.
void PutLandPosition(const Vector3& at) {
    engine::GameObject::FindWithTag("LandPosition")->transform().SetPosition(at);
    PathManager::Init();
}

TEST(PersonController, GatheringPointsLieOnTheCrowdsOwnSideOfTheLandPosition) {
    struct Case {
        const char* name;
        bool sides;
        float xMin, xMax;
    };
    // Land position x = 12: the gathering point takes its x (mirrored with the sides switch),
    // and each person's own point lies within 5 of it, toward the crowd, and ahead in z.
    const Case cases[] = {{"rows toward -x", false, 7, 12}, {"rows toward +x", true, -12, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrowdWorld w;
        GameConfig::SETPLAYERPOSITIONSIDESORIGIN = c.sides;
        PutLandPosition({12, -4, 30});
        float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
        for (int i = 0; i < 50; ++i) {
            PersonController& pc = *w.pool->ActivatePerson(i)->controller;
            pc.Init();
            EXPECT_EQ(pc.staticTarget, Vector3(c.sides ? -12 : 12, -14.7f, 14));
            const Vector3 t = pc.targetOnSphere;
            EXPECT_GE(t.x, c.xMin - 1e-4f);
            EXPECT_LE(t.x, c.xMax + 1e-4f);
            EXPECT_GE(t.z, 15 - 1e-4f);
            EXPECT_LE(t.z, 18 + 1e-4f);
            EXPECT_LE(std::abs(t.y + 14.7f), 5 + 1e-4f);
            lowX = std::min(lowX, t.x), highX = std::max(highX, t.x);
            lowZ = std::min(lowZ, t.z), highZ = std::max(highZ, t.z);
        }
        // Spread over the neighbourhood, not piled on one point.
        EXPECT_GT(highX - lowX, 2.5f);
        EXPECT_GT(highZ - lowZ, 1.5f);
    }
}

TEST(PersonController, EveryPoseHasItsStateAndAnythingElseRuns) {
    CrowdWorld w;
    PersonController& pc = *w.pool->ActivatePerson(0)->controller;
    pc.Init();
    const struct {
        PersonAnimation pose;
        const char* state;
    } cases[] = {{PersonAnimation::Swing, "playerswing"},
                 {PersonAnimation::Run, "playerrun"},
                 {PersonAnimation::Win, "playerwin"},
                 {PersonAnimation::Idle, "playeridle"},
                 {static_cast<PersonAnimation>(7), "playerrun"}};
    for (const auto& c : cases) {
        pc.SetAnimations(c.pose);
        EXPECT_EQ(pc.anim->CurrentState(), c.state);
        EXPECT_EQ(pc.currentAnim, c.pose);
    }
}

TEST(PersonController, ARankUpShowsTheNextModelInTheCurrentPoseAlsoWhenTheCrowdIsInstanced) {
    CrowdWorld w;  // rigged people off: the crowd is drawn by instancing
    Person& p = *w.pool->ActivatePerson(0);
    PersonController& pc = *p.controller;
    // A second rank's model beside the template's own, and the rank-up sparkle.
    engine::GameObject& model = engine::CreateGameObject("Rank2", &p.transform->GetRoot());
    auto& anim = model.AddComponent<engine::Animator>();
    anim.controller = engine::Humanoid::Animations();
    auto& skin = model.AddComponent<engine::SkinnedMeshRenderer>();
    skin.sharedMesh = engine::Humanoid::DetailedMesh();
    pc.animatedMeshes.push_back({&anim, &skin});
    pc.sparklePS = &model.AddComponent<engine::ParticleSystem>();
    pc.sparklePS->playOnAwake = false;

    pc.Init();
    AnimatedMesh first = pc.animatedMeshes[0];
    EXPECT_FALSE(first.mesh->IsEnabled());
    pc.SetAnimations(PersonAnimation::Idle);
    pc.IncreaseRank();
    EXPECT_EQ(pc.rank, 2);
    EXPECT_EQ(pc.anim, &anim);
    EXPECT_TRUE(anim.IsEnabled());
    EXPECT_TRUE(skin.IsEnabled());
    EXPECT_EQ(anim.CurrentState(), "playeridle");
    EXPECT_FALSE(first.anim->IsEnabled());
    EXPECT_FALSE(first.mesh->IsEnabled());
    EXPECT_TRUE(pc.sparklePS->IsPlaying());
    // No third model: the rank stays on the last one.
    pc.IncreaseRank();
    EXPECT_EQ(pc.rank, 2);
    EXPECT_EQ(pc.anim, &anim);
    EXPECT_TRUE(skin.IsEnabled());
}

TEST(PersonController, TheDeathEffectPlaysWhereThePersonDiesEveryTime) {
    CrowdWorld w;
    Person& p = *w.pool->ActivatePerson(0);
    PersonController& pc = *p.controller;
    ASSERT_NE(pc.vfx, nullptr);
    const Vector3 offset = pc.vfx->transform().GetLocalPosition();
    ASSERT_GT(glm::length(offset), 0.0f);
    // A death in one level, then, back from the pool, another one somewhere else in the next.
    for (const Vector3& at : {Vector3(3, 2, 40), Vector3(-6, -4, 12)}) {
        pc.Reset();
        pc.Init();
        p.transform->SetPosition(at);
        pc.Dead();
        EXPECT_TRUE(pc.isDead);
        EXPECT_LT(glm::length(pc.vfx->transform().GetPosition() - (at + offset)), 1e-4f);
        EXPECT_TRUE(pc.vfx->IsPlaying());
        // It stays where it went off when the person moves on.
        p.transform->SetPosition(at + Vector3(5, 0, 0));
        EXPECT_LT(glm::length(pc.vfx->transform().GetPosition() - (at + offset)), 1e-4f);
    }
}

}  // namespace
