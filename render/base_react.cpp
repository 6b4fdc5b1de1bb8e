#include "render/base_react.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"

void BaseReact::React() {
    if (!dataSaved) {
        if (mesh) mat = mesh->sharedMaterial();
        startScale = transform().GetLocalScale();
        dataSaved = true;
    }
    ++reactions;
    PlayAnim();
    PlayPS();
    // A new blip replaces the one under way: its squash starts over from where the object is now,
    // and the pending end of its flash is dropped.
    BlipScale();
    flashing = true;
    flashTime = 0;
    if (blipColor && mesh && blipColorMat) mesh->SetSharedMaterial(blipColorMat);
}

void BaseReact::PlayAnim() {
    if (anim) anim->Play("bob");
}

void BaseReact::PlayPS() {
    if (!PS) return;
    // A burst detached from its parent stays where it started while the object moves or hides.
    if (unParentParticleSystem) PS->transform().SetParent(nullptr, true);
    PS->Play();
}

void BaseReact::BlipScale() {
    if (!blipScale) return;
    squashing = true;
    squashTime = 0;
    squashFrom = transform().GetLocalScale();
}

void BaseReact::Update() {
    if (squashing) {
        squashTime += engine::Time::DeltaTime();
        if (squashTime >= blipTime) {
            squashing = false;
            transform().SetLocalScale(startScale);
        } else {
            const float f = engine::EaseValue(scaleEase, squashTime / blipTime);
            transform().SetLocalScale(squashFrom + (blipScaleVector - squashFrom) * f);
        }
    }
    if (flashing) {
        flashTime += engine::Time::UnscaledDeltaTime();
        if (flashTime >= blipTime) EndFlash();
    }
}

void BaseReact::EndFlash() {
    flashing = false;
    if (blipColor && mesh && mat) mesh->SetSharedMaterial(mat);
    AfterBlip();
}
