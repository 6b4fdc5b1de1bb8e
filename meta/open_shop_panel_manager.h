#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// The level's shop button, shown before play starts. It comes in two authored
// variants: a small one while the game shows more interstitials, a big one
// otherwise.
class OpenShopPanelManager : public engine::Behaviour {
public:
    // Authored; each parent carries a canvas group.
    engine::Ref<engine::GameObject> smallShopButtonParent;
    engine::Ref<engine::GameObject> bigShopButtonParent;
    engine::Ref<engine::GameObject> shopButtonParent;  // the one in use
    bool hideOnScreenTouch = false;

    static constexpr float FADE_TIME = 0.3f;

    virtual void ShowShopButton();
    virtual void HideShopButton();
    void HideOnScreenTouch() { hideOnScreenTouch = true; }
    // The button's handler.
    void OpenShopScene();

protected:
    void Update() override;

private:
    bool opening = false;
};
