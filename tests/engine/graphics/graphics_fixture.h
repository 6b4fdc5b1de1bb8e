/*
 * Builds the small world the graphics tests share: a harness, a graphics system on the null
 * backend and a tagged camera. A test adds objects, runs frames on h and reads the recorded result
 * through Null().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "tests/support/harness.h"

// A headless world with the graphics system (null backend) and a main camera
// at the origin looking along +z.
class GraphicsTest : public ::testing::Test {
protected:
    GraphicsTest() {
        // These settings are static and outlive a test, so fog switched on by one case would
        // otherwise reach the next.
        engine::RenderSettings::Reset();
        graphics = &h.world.AddSystem<engine::Graphics>();
        auto& cam = h.world.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<engine::Camera>();
    }

    engine::NullBackend& Null() { return *graphics->Null(); }

    engine::GameObject& MakeBox(const char* name, engine::Vector3 position, engine::MaterialPtr material) {
        auto& go = h.world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::MeshFilter>().mesh =
            std::make_shared<engine::Mesh>(engine::Primitives::Box());
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
        return go;
    }

    testing_support::Harness h;
    // Neither pointer owns anything; both point to objects living in h's world.
    engine::Graphics* graphics = nullptr;
    engine::Camera* camera = nullptr;
};
