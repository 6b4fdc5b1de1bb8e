/*
 * Drives one rope's RopeMaterialSetter with chosen tensions and checks the state it enters, the
 * number of running tweens and the colour on the renderer. Each test builds a Rope, calls
 * ChangeColorWithTension and steps the harness clock until the colour change is over before it
 * reads the shown colour. The GameConfig switches are global, so the fixture resets them when it
 * is built and again when it goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_system.h"
#include "frame/game_config.h"
#include "rope/rope_material_setter.h"
#include "tests/support/harness.h"

namespace {

using S = RopeStretchState;

const engine::Color ROPE{1, 0.85f, 0.3f, 1};

// The renderer and setter pointers belong to objects in the harness's world, so they are good only
// as long as h lives. A test that needs another switch sets it after building the Rope, because
// the constructor restores the defaults.
struct Rope {
    testing_support::Harness h;
    RopeMaterialSetter* setter = nullptr;
    engine::Renderer* renderer = nullptr;
    explicit Rope(bool betterFps = false) {
        GameConfig::ResetDefaults();
        GameConfig::NEWBETTERFPS = betterFps;
        if (!h.world.GetSystem<engine::TweenSystem>()) h.world.AddSystem<engine::TweenSystem>();
        engine::GameObject& go = engine::CreateGameObject("Rope");
        renderer = &go.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(engine::MakeMaterial(engine::ShaderKind::Lit, ROPE, "Rope"));
        setter = &go.AddComponent<RopeMaterialSetter>();
        setter->standByColor =
            engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0, 1, 0, 1}, "Standby");
        setter->Init();
    }
    ~Rope() { GameConfig::ResetDefaults(); }
    int Tweens() const { return engine::TweenManager::Get().ActiveCount(); }
    engine::Color Shown() const { return renderer->sharedMaterial()->color(); }
};

// Alpha is not compared.
void ExpectColor(const engine::Color& a, const engine::Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
}

struct TintStep {
    float tension;
    bool colliding;
    S expected;
    bool newTween;
};

TEST(RopeTint, StepsThroughTheThresholdsWithOneTweenPerChange) {
    struct Case {
        bool betterFps;
        std::vector<TintStep> steps;
    };
    // The lighter set expects each tint 0.04 earlier: low at 0.39 instead of 0.43, mid at 0.49
    // instead of 0.53, high at 0.58 instead of 0.62.
    const std::vector<Case> cases = {
        {false,
         {{0.30f, true, S::none, false},
          {0.43f, true, S::low, true},
          {0.45f, true, S::low, false},  // same step: no new tween
          {0.53f, true, S::mid, true},
          {0.62f, true, S::high, true},  // exactly at the top threshold: black
          {0.70f, true, S::high, false},
          {0.70f, false, S::none, true},  // the reel left its stop: back to the rope's colour
          {0.10f, true, S::none, false}}},
        {true,
         {{0.37f, true, S::none, false},
          {0.39f, true, S::low, true},
          {0.49f, true, S::mid, true},
          {0.58f, true, S::high, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.betterFps ? "lighter rope thresholds" : "normal thresholds");
        Rope rope(c.betterFps);
        for (const TintStep& step : c.steps) {
            SCOPED_TRACE(step.tension);
            const int before = rope.Tweens();
            rope.setter->ChangeColorWithTension(false, step.tension, step.colliding);
            EXPECT_EQ(rope.setter->ropeStretchState, step.expected);
            // A change must leave exactly one tween running; without a change the count stays what
            // it was before the call.
            EXPECT_EQ(rope.Tweens(), step.newTween ? 1 : before);
            rope.h.Seconds(0.35);  // longer than a colour change
            ExpectColor(rope.Shown(), rope.setter->TintColor(step.expected));
        }
    }
}

TEST(RopeTint, QuickChangesLeaveOnlyTheLatestTintRunning) {
    Rope rope;
    rope.setter->ChangeColorWithTension(false, 0.45f, true);
    // Three frames are 0.05 s, so the second change arrives while the first is under way and must
    // replace its tween.
    rope.h.Frames(3);
    rope.setter->ChangeColorWithTension(false, 0.65f, true);
    EXPECT_EQ(rope.Tweens(), 1);
    rope.h.Seconds(0.35);
    ExpectColor(rope.Shown(), engine::Color{0, 0, 0, 1});
}

TEST(RopeTint, StandbyShowsItsMaterialAndTakesNoTint) {
    Rope rope;
    rope.setter->ChangeColorWithTension(false, 0.45f, true);
    rope.h.Seconds(0.35);
    rope.setter->SetStandByColor();
    // 0.7 would be high on an active rope; in standby the state stays at low and no tween starts.
    rope.setter->ChangeColorWithTension(false, 0.7f, true);
    EXPECT_EQ(rope.setter->ropeStretchState, S::low);
    EXPECT_EQ(rope.Tweens(), 0);
    ExpectColor(rope.Shown(), engine::Color{0, 1, 0, 1});
    // The tint never reaches a material shared with other ropes.
    rope.setter->SetActiveColor();
    rope.setter->ChangeColorWithTension(false, 0.7f, true);
    rope.h.Seconds(0.35);
    ExpectColor(rope.setter->standByColor->color(), engine::Color{0, 1, 0, 1});
}

TEST(RopeTint, WithoutTheLimitOneRedWarningComesAndGoes) {
    Rope rope;
    GameConfig::LIMITEDROPE = false;
    rope.setter->ChangeColorWithTension(true, 0.7f, true);
    rope.setter->ChangeColorWithTension(true, 0.8f, true);
    EXPECT_EQ(rope.Tweens(), 1);
    rope.h.Seconds(0.35);
    ExpectColor(rope.Shown(), engine::Color{1, 0, 0, 1});
    // 0.5 with a collision would tint a limited rope; here a false first argument is enough to
    // bring the rope's own colour back.
    rope.setter->ChangeColorWithTension(false, 0.5f, true);
    rope.h.Seconds(0.35);
    ExpectColor(rope.Shown(), ROPE);
}

}  // namespace
