#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "publisher/base_manager.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

// The privacy-consent panel: three screens that let the player accept all
// processing at once or choose whether analytics and personalised
// advertising are allowed, and a list of the partners' privacy pages. The
// answers go to "GDPR_ANALYTICS" and "GDPR_ADS".
class GdprManager : public BaseManager {
public:
    struct Privacy {
        std::string label;
        std::string link;  // the partner's privacy page; only https is ever opened
        bool display = true;
    };

    // Authored: the panel's canvas (inactive while closed), its screens,
    // buttons, switches, the texts holding "[GAME]", the partner button
    // template and the grid it fills, and the partners.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> step1, step2, step3;
    engine::Ref<engine::Button> bS1Accept, bS1No, bS2Accept, bS2Next, bS3Accept, bS3Back;
    engine::Ref<engine::Toggle> togAnalytics, togAds;
    std::vector<engine::Ref<engine::Text>> texts;
    engine::Template pfBPrivacy;
    engine::Ref<engine::GameObject> gridPrivacies;
    std::vector<Privacy> privacies;

    // Opens screen 1 with the switches showing the stored answers; action
    // runs once the player has answered.
    void Show(std::function<void()> action);
    bool IsShown() const;
    void ShowStep(const engine::Ref<engine::GameObject>& screen);
    void ShowStep2() { ShowStep(step2); }
    void ShowStep3() { ShowStep(step3); }
    void HideAllSteps();
    void Accept();
    void ConfirmSwitches();
    void InitPrivacies();
    // The partner buttons made from the template, in list order.
    const std::vector<engine::Ref<engine::GameObject>>& PartnerButtons() const { return partnerButtons; }

    void Awake() override;

private:
    void Close();
    void OpenPrivacy(const std::string& link) const;

    std::function<void()> _action;
    std::vector<engine::Ref<engine::GameObject>> partnerButtons;
};
