#pragma once

#include <array>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "render/color_scaling.h"

namespace engine {
class Renderer;
}

// Owns the person's visible mesh transform and renderer and plays the small
// effects on them: the pop-in of a gate-added person (or its turn-in variant),
// the white fade, scale resets.
class PersonMeshManager : public engine::Behaviour {
public:
    engine::Transform* meshTransform = nullptr;
    engine::Renderer* mesh = nullptr;
    Person* myPerson = nullptr;
    engine::Vector3 startScale{0.1f, 0.1f, 0.1f};
    float bobTime = 0.2f;
    float discolorTime = 0.2f;

    // The brightness the instanced drawing reads through the person's record: a
    // fresh one for every join, so a flash left from an earlier join cannot
    // reach the new one.
    ColorScaling* colorScaling = nullptr;

    void Init(Person* p);
    // Invisible for `time` seconds of real time, then an elastic grow with a bright flash.
    void BobIn(float time);
    // Invisible and turned away for `time` seconds of real time, then full size and a quick turn in.
    void RotateIn(float time);
    // Full size again, and whatever pop-in was still waiting to start is called off.
    void ScaleOutMesh();
    void Ragdoll();
    void DisableMesh();
    void EnableMesh();
    // Stops running effects and puts the mesh back to full size (pool reset).
    void ResetEffects();
    // Makes and gives back the frames of `count` pop-ins, so that as many started together
    // later take theirs from the coroutines' free lists.
    void ReservePopIns(int count);

protected:
    void Awake() override;

private:
    engine::Coroutine BobInAfter(float time);
    engine::Coroutine RotateInAfter(float time);
    void CancelPopIn();

    std::array<ColorScaling, 2> brightness{};
    int current = 0;
    engine::CoroutineHandle popIn;
};
