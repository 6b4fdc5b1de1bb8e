#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "crowd/person.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/material.h"
#include "frame/game_config.h"
#include "render/color_scaling.h"
#include "render/instancing_group.h"
#include "tests/support/harness.h"

// A headless world with the graphics system (null backend), a main camera and
// helpers that build pose groups the way a level does, and bare person records
// the way the pool makes them.
class InstancingTest : public ::testing::Test {
protected:
    InstancingTest() {
        GameConfig::ResetDefaults();
        engine::RenderSettings::Reset();
        graphics = &h.world.AddSystem<engine::Graphics>();
        auto& cam = engine::CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 15, -30});
        cam.AddComponent<engine::Camera>();
    }
    ~InstancingTest() override { GameConfig::ResetDefaults(); }

    // A group whose template plays `clip`; the template's own renderer is off,
    // so only the group's instanced draws show it.
    InstancingGroup& MakeGroup(const std::string& name, const std::string& clip, bool outline = false) {
        auto& go = engine::CreateGameObject(name);
        auto& templ = engine::CreateGameObject(name + " template", &go.transform());
        auto& animator = templ.AddComponent<engine::Animator>();
        animator.controller = engine::Humanoid::Animations();
        animator.Play(clip);
        auto& skinned = templ.AddComponent<engine::SkinnedMeshRenderer>();
        skinned.sharedMesh = engine::Humanoid::LowPolyMesh();
        skinned.SetEnabled(false);
        auto& group = go.AddComponent<InstancingGroup>();
        group.skinnedMesh = &skinned;
        group.objMat = engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.2f, 0.4f, 1, 1}, name);
        if (outline) {
            group.useOutline = true;
            group.outlineMaterial =
                engine::MakeMaterial(engine::ShaderKind::Outline, engine::Color::Black(), name + " outline");
        }
        return group;
    }

    // n people in rows of 40, each a root object with a child mesh transform and a brightness of 0.
    std::vector<Person*> MakePeople(int n) {
        std::vector<Person*> list;
        for (int i = 0; i < n; ++i) {
            auto& go = engine::CreateGameObject("Person");
            go.transform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
            auto& mesh = engine::CreateGameObject("Mesh", &go.transform());
            brightness.emplace_back(0.0f);
            Person& p = records.emplace_back();
            p.gameObject = &go;
            p.transform = &go.transform();
            p.meshTransform = &mesh.transform();
            p.colorScaling = &brightness.back();
            list.push_back(&p);
        }
        return list;
    }

    // The last frame's draws made with one material, in draw order.
    std::vector<const engine::DrawRecord*> DrawsWith(const engine::MaterialPtr& material) const {
        std::vector<const engine::DrawRecord*> out;
        for (const auto& r : graphics->Null()->Draws()) {
            if (r.material == material.get()) out.push_back(&r);
        }
        return out;
    }

    static std::vector<int> Counts(const std::vector<const engine::DrawRecord*>& draws) {
        std::vector<int> counts;
        for (const auto* d : draws)
            counts.push_back(d->instanceCount);
        return counts;
    }

    // Declared before the world so they outlive everything that points at them.
    std::deque<ColorScaling> brightness;
    std::deque<Person> records;
    testing_support::Harness h;
    engine::Graphics* graphics = nullptr;
};
