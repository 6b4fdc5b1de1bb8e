/*
 * Shows a boost's translated name and a burst of confetti, then hides both again. Celebrate can
 * run more than once: it restarts the swell from zero and reuses the particle system the first
 * call made.
 */
#include "meta/boost_celebration.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "frame/interval_timer.h"
#include "publisher/i18n_manager.h"

void BoostCelebration::Celebrate(const std::string& boostName) {
    if (!intervalTimer) intervalTimer = GetComponent<IntervalTimer>();
    if (engine::GameObject* text = textGameObject.Get()) {
        text->SetActive(true);
        if (auto* label = text->GetComponent<engine::TextMesh>())
            label->text = I18nManager::Translate(boostName);
        engine::Transform& t = text->transform();
        // A swell left from an earlier call would keep writing the same scale, so it is ended
        // before the new one starts.
        engine::TweenManager::Get().KillTarget(&t);
        t.SetLocalScale({0, 0, 0});
        // Two yoyo loops grow the text for 0.8 s and shrink it for 0.8 s, so it is back at zero
        // after 1.6 s, before the hide at 3.5 s.
        engine::Tweens::Scale(t, {1, 1, 1}, SCALE_TIME)->SetLoops(2, engine::LoopType::Yoyo);
    }
    if (!confetti && confettiPrefab) {
        engine::GameObject& made = engine::Instantiate(confettiPrefab, confettiParent.Get());
        confetti = made.GetComponent<engine::ParticleSystem>();
    }
    if (engine::ParticleSystem* burst = confetti.Get()) {
        burst->gameObject().SetActive(true);
        burst->Play();
    }
    engine::Ref<BoostCelebration> self = this;
    auto hide = [self]() {
        if (!self) return;
        if (self->textGameObject) self->textGameObject->SetActive(false);
        if (self->confetti) self->confetti->gameObject().SetActive(false);
    };
    if (intervalTimer) {
        intervalTimer->StartTimer(SHOW_TIME, hide);
    } else {
        Invoke(hide, SHOW_TIME);
    }
}
