#include "crowd/person_mesh_manager.h"

#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

void PersonMeshManager::Init(Person* p) {
    myPerson = p;
    // A new join starts from rest: no flash left over from an earlier pop-in.
    engine::TweenManager::Get().KillTarget(&colorScaling);
    colorScaling.SetColorScaling(0);
    if (p) p->colorScaling = &colorScaling;
}

void PersonMeshManager::BobIn(float time) {
    if (!meshTransform) return;
    meshTransform->SetLocalScale({0, 0, 0});
    StartCoroutine(BobInAfter(time));
}

engine::Coroutine PersonMeshManager::BobInAfter(float time) {
    co_await engine::WaitForSecondsRealtime{time};
    engine::Transform* t = meshTransform;
    if (!t) co_return;
    t->SetLocalScale(startScale);
    const float shrinkTime = bobTime * 0.5f;
    engine::Tweens::Scale(*t, 1.3f, bobTime)->SetEase(engine::Ease::InElastic)->OnComplete([t, shrinkTime] {
        engine::Tweens::Scale(*t, 1.0f, shrinkTime);
    });
    ColorScaling* c = &colorScaling;
    engine::Tweens::To<float>([c] { return c->GetColorScaling(); }, [c](float v) { c->SetColorScaling(v); },
                              2.0f, bobTime * 2)
        ->SetTarget(c)
        ->OnComplete([c] { c->SetColorScaling(0); });
}

void PersonMeshManager::ScaleOutMesh() {
    if (meshTransform) meshTransform->SetLocalScale({1, 1, 1});
}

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
    StopAllCoroutines();
    engine::TweenManager::Get().KillTarget(this);
    engine::TweenManager::Get().KillTarget(&colorScaling);
    colorScaling.SetColorScaling(0);
    if (meshTransform) {
        engine::TweenManager::Get().KillTarget(meshTransform);
        meshTransform->SetLocalScale({1, 1, 1});
    }
}
