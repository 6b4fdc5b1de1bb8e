#include "crowd/divider.h"

#include <string>

#include "crowd/group_manager.h"
#include "crowd/subtractor.h"
#include "engine/core/log.h"

namespace {
// Level files reject values below 1; this guards gates made in code.
int Divisor(int v) {
    return v < 1 ? 1 : v;
}
}  // namespace

void Divider::Init() {
    Effector::Init();
    SetValueText("/" + std::to_string(effectValue));
}

void Divider::GroupInit(engine::Collider& col) {
    Effector::GroupInit(col);
    if (!currentGroup) return;
    const int n = currentGroup->OnRopeCount();
    engine::Log::Info(std::to_string(n - n / Divisor(effectValue)));
}

void Divider::EffectAsGroup(engine::Collider& /*col*/) {
    if (!currentGroup) return;
    // Only people still on the rope pass through the gate.
    const int n = currentGroup->OnRopeCount();
    Subtractor::RemoveFromGroup(currentGroup, n - n / Divisor(effectValue));
}
