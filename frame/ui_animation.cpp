/*
 * Plays one authored tween per panel type and can put the panels back as they were. Init copies
 * the sets into uiDic together with each panel's starting look, Animate finds a set by type and
 * starts its tween, and ResetUI stops the tweens and restores that look. Init must come first,
 * while the panels still stand as authored.
 */
#include "frame/ui_animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

engine::Ref<UIAnimation> UIAnimation::Instance;

// Takes the snapshot that ResetUI restores, so calling it in mid-animation would make a half-moved
// pose the starting one. Later edits to uiSets have no effect until it runs again.
void UIAnimation::Init() {
    uiDic.clear();
    for (UISet& set : uiSets) {
        engine::RectTransform* rect = set.UIRect.Get();
        if (!rect) {
            engine::Log::Warning("UIAnimation: a panel set has no rectangle");
            continue;
        }
        auto* group = rect->GetComponent<engine::CanvasGroup>();
        // A panel without a canvas group counts as fully opaque.
        set.initValues.alpha = group ? group->GetAlpha() : 1.0f;
        set.initValues.initPos = rect->transform().GetPosition();
        set.initValues.initScale = rect->transform().GetLocalScale();
        set.initValues.gameObjectActive = rect->gameObject().ActiveSelf();
        if (uiDic.count(set.type)) engine::Log::Warning("UIAnimation: a second set for one panel type replaces the first");
        uiDic[set.type] = set;
    }
}

// A type without a set, or one whose rectangle is gone, is ignored, so callers need not know which
// panels a scene has.
void UIAnimation::Animate(UIType type) {
    auto it = uiDic.find(type);
    if (it == uiDic.end() || !it->second.UIRect) return;
    engine::RectTransform& rect = *it->second.UIRect;
    engine::Transform& t = rect.transform();
    engine::GameObject& go = rect.gameObject();
    // The end callbacks hold this reference and test it, because the panel may be destroyed before
    // its tween finishes.
    engine::Ref<engine::GameObject> panel(go);
    auto* group = rect.GetComponent<engine::CanvasGroup>();

    switch (it->second.animationType) {
        case AnimType::ScaleOut:
            go.SetActive(true);
            engine::Tweens::Scale(t, engine::Vector3(1, 1, 1), 0.3f);
            break;
        case AnimType::ScaleIn:
            // Shrinks to half size, not to zero, and then switches the panel off. A later ScaleOut
            // therefore grows it from 0.5 to 1.
            engine::Tweens::Scale(t, engine::Vector3(0.5f, 0.5f, 0.5f), 0.6f)->OnComplete([panel]() {
                if (panel) panel->SetActive(false);
            });
            break;
        case AnimType::ShakeShakeIsRemoved:
            // Loops without end, as SlideLoop does, until ResetUI kills the tween.
            engine::Tweens::ShakeAnchoredPosition(rect, 1.0f, 20.0f, 3, 90.0f)
                ->SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case AnimType::SlideLoop:
            engine::Tweens::AnchoredPosition(rect, engine::Vector2(-120, -20), 2.0f)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case AnimType::FadeOut:
        case AnimType::InstantFadeOut: {
            // The instant variant keeps the same path with a duration of 0, so it too switches the
            // panel off through the completion callback.
            float duration = it->second.animationType == AnimType::FadeOut ? 0.3f : 0.0f;
            if (!group) {
                engine::Log::Warning("UIAnimation: a fading panel has no canvas group");
                // With no alpha to fade, the panel is hidden at once so that it still ends up off.
                go.SetActive(false);
                break;
            }
            engine::Tweens::Fade(*group, 0.0f, duration)->SetEase(engine::Ease::Linear)->OnComplete([panel]() {
                if (panel) panel->SetActive(false);
            });
            break;
        }
        case AnimType::FadeIn:
            go.SetActive(true);
            if (!group) {
                engine::Log::Warning("UIAnimation: a fading panel has no canvas group");
                break;
            }
            // Fades from whatever alpha the group has now, such as the 0 left by an earlier
            // fade-out.
            engine::Tweens::Fade(*group, 1.0f, 0.2f)->SetEase(engine::Ease::Linear);
            break;
    }
}

void UIAnimation::ResetUI() {
    for (auto& [type, set] : uiDic) {
        engine::RectTransform* rect = set.UIRect.Get();
        if (!rect) continue;
        // A tween left running from the last level would otherwise finish later
        // and hide or move the panel after this reset.
        engine::TweenManager::Get().KillTarget(&rect->transform());
        // Tweens are killed by target, and Animate uses three: the transform for scaling, the
        // rectangle for shaking and sliding, the canvas group for fading.
        engine::TweenManager::Get().KillTarget(rect);
        auto* group = rect->GetComponent<engine::CanvasGroup>();
        if (group) engine::TweenManager::Get().KillTarget(group);
        rect->transform().SetLocalScale(set.initValues.initScale);
        rect->transform().SetPosition(set.initValues.initPos);
        rect->gameObject().SetActive(set.initValues.gameObjectActive);
        if (group) group->SetAlpha(set.initValues.alpha);
    }
}
