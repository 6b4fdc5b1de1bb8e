/*
 * Turns a level's tutorial path into a drawn hint: a row of dots with a hand sweeping along it.
 * ReadTutorial takes the points from the level's JSON and reports bad ones to the reader.
 * BuildTutorial goes on only if the reader found no fault, builds dots, hand and an endless tween
 * under one parent, hides that parent, and passes it with the caller's second hint to a
 * TutorialManager.
 */
#include "content/tutorial_builder.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/level_file.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "frame/tutorial_manager.h"

namespace {

// The least distance between dots on any segment at least this long; the real gap is stretched to
// divide the segment evenly.
constexpr float DOT_SPACING = 0.9f;
constexpr float HAND_SPEED = 7;  // world units per second along the line

// Makes a new material on each call, with the sprite's name serving both as the material's name
// and as the texture to look up. Callers that draw many objects should hold on to one, as the dots
// do.
engine::MaterialPtr SpriteMaterial(const char* sprite, engine::Color tint) {
    auto m = engine::MakeMaterial(engine::ShaderKind::Transparent, tint, sprite);
    m->SetTexture("_MainTex", engine::TextureRegistry::FindByName(sprite));
    return m;
}

}  // namespace

TutorialFields ReadTutorial(LevelFieldReader& r) {
    TutorialFields f;
    const nlohmann::json& root = r.Root();
    if (!root.is_object()) return f;
    const nlohmann::json* t = r.Object(root, "", "tutorial", false);
    if (!t) return f;
    // Set before the path is checked, so present alone does not mean the path is usable;
    // BuildTutorial also tests the reader and the number of points.
    f.present = true;
    if (const nlohmann::json* path = r.Array(*t, "tutorial", "path", true)) {
        if (path->size() < 2 || path->size() > 32) r.Fail("tutorial.path", "must hold 2 to 32 points");
        // Stops at 32 points however long the list is; a longer one has already been reported once
        // above.
        for (size_t i = 0; i < path->size() && i < 32; ++i) {
            // Vec3 reads a named field of an object, so the bare point is wrapped in one. The
            // index in the path text makes the message point at the right entry.
            nlohmann::json holder = {{"point", (*path)[i]}};
            const engine::Vector3 p =
                r.Vec3(holder, "tutorial.path[" + std::to_string(i) + "]", "point", {0, 0, 0}, true);
            // The comparison is negated so that a NaN coordinate is refused as well.
            if (!(std::fabs(p.x) < 1000 && std::fabs(p.y) < 1000 && std::fabs(p.z) < 1000))
                r.Fail("tutorial.path[" + std::to_string(i) + "]", "must lie within 1000 units");
            f.path.push_back(p);
        }
    }
    return f;
}

void BuildTutorial(engine::Scene& scene, const LevelData& level, engine::GameObject& secondHint,
                   bool onOffPegLevel) {
    LevelFieldReader reader(level.name, level.raw);
    const TutorialFields f = ReadTutorial(reader);
    if (!f.present || !reader.Ok() || f.path.size() < 2) return;

    engine::GameObject& draw = scene.CreateObject("DrawHint");
    // The dotted line, a little in front of the rope so that it is not hidden by it.
    static const auto dot = std::make_shared<engine::Mesh>(engine::Primitives::Quad(0.45f, 0.45f));
    const auto dotMaterial = SpriteMaterial("circle", {1, 1, 1, 0.85f});
    const engine::Vector3 front{0, 0, -0.6f};
    for (size_t i = 0; i + 1 < f.path.size(); ++i) {
        const engine::Vector3 a = f.path[i], b = f.path[i + 1];
        // Rounds down, but never below one, which also keeps the division below from being by zero
        // when two points coincide. A segment 3 units long gives 3 dots, 1 unit apart.
        const int dots = std::max(1, static_cast<int>(glm::length(b - a) / DOT_SPACING));
        for (int k = 0; k < dots; ++k) {
            engine::GameObject& d = scene.CreateObject("Dot", &draw.transform());
            // k stops short of dots, so a segment's end point is left to the next segment's first
            // dot and no dot is drawn twice. The path's very last point gets none.
            d.transform().SetPosition(a + (b - a) * (static_cast<float>(k) / static_cast<float>(dots)) +
                                      front);
            d.AddComponent<engine::MeshFilter>().mesh = dot;
            d.AddComponent<engine::MeshRenderer>().SetSharedMaterial(dotMaterial);
        }
    }
    // The hand, its fingertip on the line, drawing it again and again.
    engine::GameObject& hand = scene.CreateObject("GuideHand", &draw.transform());
    hand.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Quad(1.5f, 1.9f));
    hand.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        SpriteMaterial("hint_hand", engine::Color::White()));
    // From the path point to the centre of the hand's quad. The quad is 1.9 high, so its top edge
    // is 0.95 above the centre and the path point lies 0.1 below that edge. The z of -1.0 puts the
    // hand in front of the dots at -0.6.
    const engine::Vector3 fingertip{0.1f, -0.85f, -1.0f};
    engine::Transform& t = hand.transform();
    t.SetPosition(f.path.front() + fingertip);
    engine::Sequence* moves = engine::Tweens::CreateSequence();
    moves->AppendInterval(0.4f);
    for (size_t i = 1; i < f.path.size(); ++i) {
        // Time follows length, so with linear easing the hand keeps one speed round the corners:
        // 3.5 units take 0.5 seconds.
        const float seconds = glm::length(f.path[i] - f.path[i - 1]) / HAND_SPEED;
        moves->Append(engine::Tweens::Move(t, f.path[i] + fingertip, seconds)->SetEase(engine::Ease::Linear));
    }
    moves->AppendInterval(0.6f);
    // Returns the hand to the first point so that the next round's opening pause happens there.
    // The start is captured by value because the local path is gone by then; the transform is held
    // by reference and must outlive the sequence.
    moves->AppendCallback([&t, start = f.path.front() + fingertip] { t.SetPosition(start); });
    moves->SetLoops(-1, engine::LoopType::Restart)->SetTarget(&t)->SetUpdate(true);
    draw.SetActive(false);

    auto& tutorial = scene.CreateObject("TutorialManager").AddComponent<TutorialManager>();
    tutorial.firstAnimation = &draw;
    tutorial.secondAnimation = &secondHint;
    tutorial.onOffPegLevel = onOffPegLevel;
}
