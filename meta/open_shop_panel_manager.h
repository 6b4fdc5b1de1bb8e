#pragma once

#include "engine/core/component.h"

// The in-level shop button.
class OpenShopPanelManager : public engine::Behaviour {
public:
    bool hideOnScreenTouch = false;
    virtual void ShowShopButton() {}
    virtual void HideShopButton() {}
};
