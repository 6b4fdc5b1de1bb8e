/*
 * Plays one person's visual effects: two kinds of delayed pop-in, a brightness flash and a fade to
 * white. BobIn and RotateIn hide the mesh by scaling it to zero and start a coroutine whose handle
 * sits in popIn, so CancelPopIn can call off a waiting one before another effect takes over. Init
 * switches between two brightness slots at each join, and a flash keeps writing to the slot that
 * was current when it began. Tweens are registered under a target, which is how they are found
 * again and killed.
 */
#include "crowd/person_mesh_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

void PersonMeshManager::Awake() {
    // Init may already have picked a slot, so one that is set is left alone.
    if (!colorScaling) colorScaling = &brightness[static_cast<size_t>(current)];
}

void PersonMeshManager::Init(Person* p) {
    myPerson = p;
    // The one the drawing read until now is let go with whatever tween still ran on it.
    engine::TweenManager::Get().KillTarget(&brightness[static_cast<size_t>(current)]);
    current = 1 - current;
    colorScaling = &brightness[static_cast<size_t>(current)];
    engine::TweenManager::Get().KillTarget(colorScaling);
    colorScaling->SetColorScaling(0);
    if (p) p->colorScaling = colorScaling;
}

// A running flash survives this, because it is registered under its brightness slot and not under
// the mesh transform.
void PersonMeshManager::CancelPopIn() {
    if (popIn.IsValid()) StopCoroutine(popIn);
    popIn = {};
    if (meshTransform) engine::TweenManager::Get().KillTarget(meshTransform);
}

void PersonMeshManager::BobIn(float time) {
    if (!meshTransform) return;
    CancelPopIn();
    meshTransform->SetLocalScale({0, 0, 0});
    popIn = StartCoroutine(BobInAfter(time));
}

void PersonMeshManager::ReservePopIns(int count) {
    std::vector<engine::Coroutine> frames;
    // A negative count has to become 0 before the cast, or it would turn into a huge size. All
    // frames stay alive together so that none reuses another's memory; a count of 3 holds 6.
    frames.reserve(2 * static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        frames.push_back(BobInAfter(0));  // never started: it goes with the vector
        frames.push_back(RotateInAfter(0));
    }
}

engine::Coroutine PersonMeshManager::BobInAfter(float time) {
    co_await engine::WaitForSecondsRealtime{time};
    // The wait is over, so there is no pending coroutine left to stop; from here on CancelPopIn
    // ends the growth by killing the transform's tweens.
    popIn = {};
    engine::Transform* t = meshTransform;
    if (!t) co_return;
    t->SetLocalScale(startScale);
    const float shrinkTime = bobTime * 0.5f;
    // With bobTime at 0.2 the mesh grows from 0.1 to 1.3 in 0.2 seconds and settles at 1 in
    // another 0.1, while the flash climbs to 2 over 0.4 seconds and then drops to 0.
    engine::Tweens::Scale(*t, 1.3f, bobTime)->SetEase(engine::Ease::InElastic)->OnComplete([t, shrinkTime] {
        engine::Tweens::Scale(*t, 1.0f, shrinkTime);
    });
    ColorScaling* c = colorScaling;
    if (!c) co_return;
    engine::Tweens::To<float>([c] { return c->GetColorScaling(); }, [c](float v) { c->SetColorScaling(v); },
                              2.0f, bobTime * 2)
        ->SetTarget(c)
        ->OnComplete([c] { c->SetColorScaling(0); });
}

void PersonMeshManager::RotateIn(float time) {
    if (!meshTransform) return;
    CancelPopIn();
    meshTransform->SetLocalScale({0, 0, 0});
    meshTransform->SetLocalEulerAngles({0, 180, 0});
    popIn = StartCoroutine(RotateInAfter(time));
}

engine::Coroutine PersonMeshManager::RotateInAfter(float time) {
    co_await engine::WaitForSecondsRealtime{time};
    popIn = {};
    engine::Transform* t = meshTransform;
    if (!t) co_return;
    t->SetLocalScale({1, 1, 1});
    engine::Tweens::LocalRotateEuler(*t, {0, 90, 0}, 0.05f);
}

void PersonMeshManager::ScaleOutMesh() {
    CancelPopIn();
    if (meshTransform) meshTransform->SetLocalScale({1, 1, 1});
}

// The fade is registered under this component, so CancelPopIn leaves it running and ResetEffects
// ends it.
void PersonMeshManager::Ragdoll() {
    if (!mesh || !mesh->sharedMaterial()) return;
    engine::Renderer* r = mesh;
    // material() gives the person its own instance, so the fade does not whiten the crowd.
    engine::Tweens::To<engine::Color>([r] { return r->material().GetColor("_Color"); },
                                      [r](engine::Color c) { r->material().SetMainColor(c); },
                                      engine::Color{1, 1, 1, 1}, discolorTime)
        ->SetTarget(this);
}

void PersonMeshManager::DisableMesh() {
    if (mesh) mesh->SetEnabled(false);
}

void PersonMeshManager::EnableMesh() {
    if (mesh) mesh->SetEnabled(true);
}

void PersonMeshManager::ResetEffects() {
    // Whatever could still write is stopped before the values are restored, since a later tween
    // step would overwrite them.
    StopAllCoroutines();
    popIn = {};
    engine::TweenManager::Get().KillTarget(this);
    for (ColorScaling& b : brightness) {
        engine::TweenManager::Get().KillTarget(&b);
        b.SetColorScaling(0);
    }
    if (meshTransform) {
        engine::TweenManager::Get().KillTarget(meshTransform);
        meshTransform->SetLocalScale({1, 1, 1});
    }
}
