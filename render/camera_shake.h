#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// Jolts the camera for a moment; a request while shaking is dropped.
class CameraShake : public engine::Behaviour {
public:
    static engine::Ref<CameraShake> Instance;

    engine::Ref<engine::GameObject> cam;
    bool doingShake = false;

    void StartShake(float dur, float mag);
    void StartShake() { StartShake(0.1f, 0.05f); }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    // A shake cut off by deactivation would leave the camera displaced.
    void OnDisable() override;

private:
    engine::Coroutine Shake(float dur, float mag);
    engine::Vector3 savedPosition{0, 0, 0};
};
