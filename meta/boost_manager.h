#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "meta/boost_option.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine
class DiamondSaver;
class IntervalTimer;

// The pre-level boost prompt: two cards, each paid with a rewarded
// advertisement or with diamonds, and a "No thanks" that comes after a
// moment. Every way out ends by calling the callback given to Init, once.
class BoostManager : public engine::Behaviour {
public:
    static constexpr const char* LONGER_ROPE = "Longer Rope";
    static constexpr const char* MORE_PEOPLE = "More People";

    // Authored.
    engine::Template boostOptionPrefab;
    std::vector<BoostOption> boostOptions;
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::GameObject> fullPanel;
    engine::Ref<engine::GameObject> failedToConnect;
    engine::Ref<engine::GameObject> noThanksButton;
    engine::Ref<engine::CanvasGroup> btnCanvasGroup;
    float noThanksButtonWaitTime = 2.0f;
    int levelsBoostLast = 3;
    int boostDiamondCost = 50;

    void Init(std::function<void()> callback);
    virtual void ShowBoostPrompt();
    // A card's advertisement button.
    void BoostButtonClick(const std::string& boostName);
    // A card's diamond button.
    void CallDiamondButtonClick(const std::string& boostName);
    // "No thanks": the level starts without a boost.
    void ContinueGame();
    // The boost is bought: in force for this load and the next levelsBoostLast.
    void SetBoost(const std::string& boostName);
    // Celebrates and applies a boost, then continues.
    virtual void BoostLevel(const std::string& boostName);

    bool IsChoosing() const { return choosing; }
    // The prompt is on screen and waits for a choice.
    bool IsPromptOpen() const;

protected:
    // Runs the continue callback once.
    void Continue();
    std::function<void()> continueCallback;

private:
    void BuildPrompt();
    void ShowNoThanks();
    void RemoveCardListeners();
    void PayWithDiamonds(const std::string& boostName);

    engine::Ref<IntervalTimer> intervalTimer;
    engine::Ref<DiamondSaver> diamondSaver;
    bool choosing = false;  // a payment is under way: the other buttons wait
    bool continued = false;
};
