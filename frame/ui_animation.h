/*
 * Ties each panel type to one rectangle, one kind of tween and a record of the panel's starting
 * look. The map of sets stays empty until Init, and till then Animate and ResetUI have nothing to
 * work on.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

enum class UIType {
    Win = 0,
    Loose = 1,
    StartGame = 2,
    InstructionsStart = 3,
    InstructionsEnd = 4,
    FingerParent = 5,
    FingerParentHide = 6,
    LevelProgress = 7,
    HideSlider = 8,
    LevelTransition = 9,
    LevelProgressHide = 10,
    ShowNextButton = 11,
    SkipLevelShow = 12,
    ShowLevelComplete = 13,
    ShowRewardedWinPanel = 14,
    ShowPredictionWinPanel = 15,
};

// ScaleOut shows a panel and ScaleIn hides it.
enum class AnimType { ScaleOut = 0, ScaleIn = 1, ShakeShakeIsRemoved = 2, SlideLoop = 3, FadeOut = 4, InstantFadeOut = 5, FadeIn = 6 };

// The look ResetUI returns a panel to; Init overwrites these defaults with the panel's real state.
struct InitialValues {
    engine::Vector3 initPos{0, 0, 0};
    engine::Vector3 initScale{1, 1, 1};
    float alpha = 1;
    bool gameObjectActive = true;
};

// Type, rectangle and animation are authored, while initValues is filled in by Init.
struct UISet {
    UIType type = UIType::Win;
    engine::Ref<engine::RectTransform> UIRect;
    AnimType animationType = AnimType::ScaleIn;
    InitialValues initValues;
};

// Shows and hides the game's screen panels with short tweens, by panel type.
class UIAnimation : public engine::Behaviour {
public:
    static engine::Ref<UIAnimation> Instance;

    std::vector<UISet> uiSets;  // authored

    void Init();
    void Animate(UIType type);
    void ResetUI();

protected:
    void Awake() override {
        // The first instance to wake keeps the place while it exists.
        if (!Instance) Instance = this;
    }

private:
    // Holds copies of the sets, one per type; with duplicates the last one listed wins.
    std::map<UIType, UISet> uiDic;
};
