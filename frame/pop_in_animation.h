#pragma once

#include "engine/core/component.h"

// A button's entry: while this is disabled the object sits at scale 0; enabled,
// it pops up to full size. Screens hold a button back by disabling it and let
// it in by enabling it.
class PopInAnimation : public engine::Behaviour {
public:
    float duration = 0.35f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
