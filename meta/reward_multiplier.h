#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Behaviour;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// An end-of-level offer to multiply the level's diamonds: a needle sweeps over
// a bar of three zones, the amount on show follows the zone under it, and a
// watched rewarded advertisement adds that amount to the wallet and stores it.
class RewardMultiplier : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::RectTransform> multiplierSlider;  // the needle
    float moveTime = 1.0f;                                // one sweep
    engine::Ref<engine::Text> diamondAmountText;          // "+" and the multiplied amount
    engine::Ref<engine::Text> initialDiamondAmountText;   // the base amount
    engine::Ref<engine::GameObject> multiplierRow;        // the bar
    engine::Ref<engine::GameObject> multiplyButton;
    engine::Ref<engine::Behaviour>
        nextButtonAnim;  // the next button's entry, held back while the needle runs
    engine::Ref<engine::RectTransform> levelCompleteText;

    static constexpr float SWEEP = 200;  // the needle runs from -SWEEP to +SWEEP

    int diamondAmount = 0;
    int prevDiamondAmount = 0;
    int newDiamondAmount = 0;
    bool startedSlider = false;

    // The factor of the zone at the needle's distance from the bar's middle.
    static int MultiplierAt(float needleX);

    void Init(int amount);
    // The multiply button.
    void CallMutliplyDiamonds();
    void AfterMultipliying();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BeforeMultiplying();

    engine::TweenHandle sliderTweener;
    engine::TweenHandle diamondAmountScaleTweener;
    bool adPending = false;
};
