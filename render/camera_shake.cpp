/*
 * Displaces the camera by random steps for a while, then puts it back. StartShake picks the object
 * to move and starts the coroutine; while doingShake is set, savedPosition is the place to return
 * to, for the normal end and for OnDisable alike.
 */
#include "render/camera_shake.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"

engine::Ref<CameraShake> CameraShake::Instance;

void CameraShake::StartShake(float dur, float mag) {
    if (doingShake) return;
    // A camera on this object is preferred to the tagged one; with neither, nothing starts.
    if (GetComponent<engine::Camera>()) {
        cam = &gameObject();
    } else {
        cam = engine::GameObject::FindWithTag("MainCamera");
    }
    if (!cam) return;
    StartCoroutine(Shake(dur, mag));
}

engine::Coroutine CameraShake::Shake(float dur, float mag) {
    engine::Transform& t = cam->transform();
    savedPosition = t.GetLocalPosition();
    doingShake = true;
    float elapsed = 0;
    while (elapsed < dur) {
        engine::Vector3 p = t.GetLocalPosition();
        // Each step adds to the current position, so the jolts build up as a random walk and can
        // drift further than mag from the start; z is untouched.
        p += engine::Vector3(engine::Random::Range(-1.0f, 1.0f) * mag, engine::Random::Range(-1.0f, 1.0f) * mag, 0);
        t.SetLocalPosition(p);
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    doingShake = false;
    if (cam) cam->transform().SetLocalPosition(savedPosition);
}

void CameraShake::OnDisable() {
    // With no shake under way savedPosition is old or still zero, and restoring it would move a
    // resting camera.
    if (!doingShake) return;
    doingShake = false;
    if (cam) cam->transform().SetLocalPosition(savedPosition);
}
