#pragma once

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "render/color_scaling.h"

namespace engine {
class Renderer;
}

// Owns the person's visible mesh transform and renderer and plays the small
// effects on them: the pop-in of a gate-added person, the white fade, scale resets.
class PersonMeshManager : public engine::Behaviour {
public:
    engine::Transform* meshTransform = nullptr;
    engine::Renderer* mesh = nullptr;
    Person* myPerson = nullptr;
    engine::Vector3 startScale{0.1f, 0.1f, 0.1f};
    float bobTime = 0.2f;
    float discolorTime = 0.2f;

    // The brightness the instanced drawing reads through the person's record.
    ColorScaling colorScaling;

    void Init(Person* p);
    void BobIn(float time);
    void ScaleOutMesh();
    void Ragdoll();
    void DisableMesh();
    void EnableMesh();
    // Stops running effects and puts the mesh back to full size (pool reset).
    void ResetEffects();

private:
    engine::Coroutine BobInAfter(float time);
};
