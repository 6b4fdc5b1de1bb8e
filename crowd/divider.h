#pragma once

#include "crowd/effector.h"

// Divides every group that passes, removing members from its front.
class Divider : public Effector {
public:
    void Init() override;
    void GroupInit(engine::Collider& col) override;
    void EffectAsGroup(engine::Collider& col) override;
};
