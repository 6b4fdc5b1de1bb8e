/*
 * Declares the follower and the state its glide keeps between steps.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

// Keeps the camera at a fixed offset from a moving target, gliding there.
class BaseCameraFollow : public engine::Behaviour {
public:
    // The first instance to wake takes this; later ones leave it alone while it is set.
    static engine::Ref<BaseCameraFollow> Instance;

    float smoothTime = 0.125f;
    engine::Vector3 offset{0, 0, 0};
    engine::Vector3 desiredPos{0, 0, 0};
    // Carried from one SmoothDamp step to the next; clearing it in mid-glide would make the motion
    // jerk.
    engine::Vector3 velocity{0, 0, 0};
    // Null until Init looks it up on this same object.
    engine::Camera* cam = nullptr;
    float minFOV = 60;
    float addingAmount = 2;
    float newFOV = 0, fovVelocity = 0;

    virtual void Init(const engine::Vector3& target);
    virtual void SetCam(float zPos);
    virtual void SetCam(float xPos, float zPos);

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }

private:
    void SmoothStep();
};
