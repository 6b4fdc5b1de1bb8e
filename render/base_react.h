#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/tween/ease.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace engine

// A short "blip" when something touches or triggers an object: a burst, the animator's "bob", a
// squash of the object's scale and a flash of its material. A new reaction cancels the pending
// end of the previous one. The blip runs from Update on two clocks (the squash in game time, the
// flash in real time) and allocates nothing, so gates can blip for every group.
class BaseReact : public engine::Behaviour {
public:
    engine::ParticleSystem* PS = nullptr;
    engine::GameObject* particleVFX = nullptr;
    engine::Animator* anim = nullptr;
    float blipTime = 0.05f;
    bool blipScale = true;
    bool blipColor = true;
    // The local scale the squash reaches (absolute, not relative to the object's own).
    engine::Vector3 blipScaleVector{0.5f, 2, 0.5f};
    engine::Renderer* mesh = nullptr;
    engine::MaterialPtr blipColorMat;
    bool unParentParticleSystem = false;
    engine::Ease scaleEase = engine::Ease::Linear;

    void React();

    int Reactions() const { return reactions; }
    bool IsBlipping() const { return flashing || squashing; }
    engine::Vector3 StartScale() const { return startScale; }

    void Update() override;

protected:
    virtual void PlayAnim();
    virtual void PlayPS();
    virtual void BlipScale();
    virtual void AfterBlip() {}

private:
    void EndFlash();

    engine::Vector3 startScale{1, 1, 1};
    engine::MaterialPtr mat;
    bool dataSaved = false;
    bool squashing = false;
    bool flashing = false;
    float squashTime = 0;
    float flashTime = 0;
    engine::Vector3 squashFrom{1, 1, 1};
    int reactions = 0;
};
