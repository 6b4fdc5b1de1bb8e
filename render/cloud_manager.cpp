/*
 * Draws one direction for all clouds and a speed for each in Start, then moves them along x every
 * frame. The two lists match by index, and Update stops at the end of the shorter one.
 */
#include "render/cloud_manager.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void CloudManager::Start() {
    goingRight = engine::Random::Range(0, 2) == 1;
    speeds.clear();
    speeds.reserve(clouds.size());
    for (size_t i = 0; i < clouds.size(); ++i) {
        const float s = engine::Random::Range(minMaxCloudSpeeds.x, minMaxCloudSpeeds.y);
        speeds.push_back(goingRight ? s : -s);
    }
}

void CloudManager::Update() {
    const float dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < clouds.size() && i < speeds.size(); ++i) {
        engine::Transform* cloud = clouds[i].Get();
        if (!cloud) continue;
        engine::Vector3 p = cloud->GetPosition();
        p.x += speeds[i] * dt;
        // A cloud past a limit re-enters on the side it drifts from: going right with a threshold
        // of 50, 50.2 becomes -50 and the overshoot is dropped.
        if (p.x < -xthreshold || p.x > xthreshold) p.x = goingRight ? -xthreshold : xthreshold;
        cloud->SetPosition(p);
    }
}
