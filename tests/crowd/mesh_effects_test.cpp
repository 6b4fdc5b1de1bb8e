// A person's mesh effects: the delayed pop-in with its flash, the turn-in,
// a fresh brightness per join, removal calling off a pop-in still waiting, and
// the white fade of a fall.
#include <gtest/gtest.h>

#include <cmath>

#include "crowd/person.h"
#include "crowd/person_mesh_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "tests/support/harness.h"

namespace {

// Builds a single person by hand: a root carrying the PersonMeshManager and a child transform that
// the effects scale and turn. The record passed to Init is how the tests reach the current
// brightness.
class MeshEffects : public ::testing::Test {
protected:
    MeshEffects() {
        auto& root = engine::CreateGameObject("Person");
        mesh = &engine::CreateGameObject("Mesh", &root.transform()).transform();
        effects = &root.AddComponent<PersonMeshManager>();
        effects->meshTransform = mesh;
        effects->Init(&record);
    }
    float Scale() const { return mesh->GetLocalScale().x; }
    // Looks the brightness up through the record on each call, so after another Init it reads the
    // new object and not the one from the previous join.
    float Brightness() const { return record.colorScaling->GetColorScaling(); }
    // Steps frames of 10 ms until `seconds` of real time have passed since `from`.
    void Until(double from, double seconds) {
        // The small tolerance keeps rounding in the summed 0.01 steps from running one frame too
        // many. Time is measured from `from`, so successive calls with the same start continue one
        // timeline instead of adding up.
        while (engine::Time::UnscaledTime() - from < seconds - 1e-6)
            h.world.StepFrame(0.01);
    }

    testing_support::Harness h;
    Person record;
    engine::Transform* mesh = nullptr;
    PersonMeshManager* effects = nullptr;
};

TEST_F(MeshEffects, APopInWaitsThenGrowsPastFullSizeSettlesAndFlashesBackToRest) {
    const double t0 = engine::Time::UnscaledTime();
    effects->BobIn(0.1f);
    EXPECT_EQ(Scale(), 0);
    Until(t0, 0.09);
    EXPECT_EQ(Scale(), 0) << "invisible for the whole delay";
    float peak = 0;
    bool flashed = false;
    // Watched frame by frame, because the flash is brief and a single reading could miss it. The
    // span covers the 0.1 s delay and the 0.2 s of growth.
    while (engine::Time::UnscaledTime() - t0 < 0.3 - 1e-6) {
        h.world.StepFrame(0.01);
        peak = std::max(peak, Scale());
        flashed = flashed || Brightness() > 1;
    }
    EXPECT_NEAR(Scale(), 1.3f, 0.02f) << "the elastic grow ends at 1.3 after 0.2 s";
    Until(t0, 0.45);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4) << "and shrinks to full size in 0.1 s";
    EXPECT_TRUE(flashed);
    Until(t0, 0.6);
    EXPECT_EQ(Brightness(), 0) << "exactly at rest once the flash is over";
}

TEST_F(MeshEffects, EveryJoinGetsAFreshBrightnessThatTheRecordFollows) {
    ColorScaling* first = record.colorScaling;
    ASSERT_NE(first, nullptr);
    effects->BobIn(0);
    h.Frames(5);
    // Makes sure the old flash is still running when the person joins again; otherwise nothing
    // could leak into the new brightness and the test would prove nothing.
    ASSERT_GT(Brightness(), 0) << "mid-flash";
    effects->Init(&record);
    // The old pointer is only compared, never read through, so it does not matter whether that
    // object still exists.
    EXPECT_NE(record.colorScaling, first);
    EXPECT_EQ(record.colorScaling, effects->colorScaling);
    EXPECT_EQ(Brightness(), 0) << "the new join starts at rest";
    h.Frames(60);
    EXPECT_EQ(Brightness(), 0) << "the old flash does not reach the new brightness";
}

TEST_F(MeshEffects, RemovalCallsOffAPopInStillWaiting) {
    for (bool turnIn : {false, true}) {
        SCOPED_TRACE(turnIn ? "turn-in" : "pop-in");
        const double t0 = engine::Time::UnscaledTime();
        if (turnIn) {
            effects->RotateIn(0.3f);
        } else {
            effects->BobIn(0.3f);
        }
        Until(t0, 0.1);
        // Comes 0.1 s into a 0.3 s wait, while the mesh is still hidden at scale 0. The call has
        // to bring the scale back to 1 at once, since the lowest value is tracked from the very
        // next line.
        effects->ScaleOutMesh();
        float lowest = Scale(), brightest = Brightness();
        // Runs to 0.8 s, well beyond the 0.3 s at which the cancelled effect would have started.
        while (engine::Time::UnscaledTime() - t0 < 0.8) {
            h.world.StepFrame(0.01);
            lowest = std::min(lowest, Scale());
            brightest = std::max(brightest, Brightness());
        }
        EXPECT_EQ(lowest, 1) << "the person gone from the rope does not pop in again";
        EXPECT_EQ(brightest, 0);
    }
}

// Unlike the pop-in there is no growth: the readings at 0.19 s and 0.21 s bracket the 0.2 s delay,
// and the scale goes from 0 straight to 1. Only the yaw is animated, from 180 to 90 degrees.
TEST_F(MeshEffects, ATurnInShowsThePersonTurnedAwayThenTurnsItIn) {
    const double t0 = engine::Time::UnscaledTime();
    effects->RotateIn(0.2f);
    EXPECT_EQ(Scale(), 0);
    EXPECT_NEAR(mesh->GetLocalEulerAngles().y, 180, 1e-3);
    Until(t0, 0.19);
    EXPECT_EQ(Scale(), 0);
    Until(t0, 0.21);
    EXPECT_EQ(Scale(), 1);
    Until(t0, 0.3);
    EXPECT_NEAR(mesh->GetLocalEulerAngles().y, 90, 0.5f);
    EXPECT_NEAR(mesh->GetLocalEulerAngles().x, 0, 0.5f);
}

TEST_F(MeshEffects, AFallingPersonFadesToOpaqueWhiteOnItsOwnMaterialOnly) {
    // Starts half transparent, so the check on the alpha channel shows that the fade changes
    // opacity as well as colour.
    const engine::Color blue{0.1f, 0.3f, 0.9f, 0.5f};
    const engine::MaterialPtr shared = engine::MakeMaterial(engine::ShaderKind::Lit, blue);
    auto& renderer = mesh->gameObject().AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    auto& neighbour = engine::CreateGameObject("Neighbour").AddComponent<engine::MeshRenderer>();
    neighbour.SetSharedMaterial(shared);
    // The manager must know the renderer before Ragdoll is called, as this is the one whose colour
    // is read below.
    effects->mesh = &renderer;
    effects->Ragdoll();
    h.Seconds(0.1);
    const engine::Color half = renderer.material().color();
    EXPECT_GT(half.r, blue.r);
    EXPECT_LT(half.r, 1) << "the fade takes its time";
    h.Seconds(0.15);
    const engine::Color white = renderer.material().color();
    // By now 0.25 s have passed in total, and all four channels must have reached 1.
    for (float channel : {white.r, white.g, white.b, white.a})
        EXPECT_NEAR(channel, 1, 1e-4);
    EXPECT_EQ(shared->color(), blue) << "the crowd's shared material keeps its colour";
    EXPECT_EQ(neighbour.sharedMaterial(), shared);
}

}  // namespace
