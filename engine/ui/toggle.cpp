/*
 * Flips switches and keeps groups exclusive: a change to on goes from Set to the group's TurnedOn,
 * which switches the others off through their own Set.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->Remove(*this);
    group.Reset(g);
    if (g) {
        g->Add(*this);
        // Toggles start on, so each one added as it is switches off those before it.
        if (isOn) g->TurnedOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group.Get();
    if (isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) return;
    isOn = value;
    // isOn changes first; the others then go off, with their own events, before this one notifies.
    // SetIsOnWithoutNotify silences only this toggle.
    if (isOn) {
        if (ToggleGroup* g = group.Get()) g->TurnedOn(*this);
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::Add(Toggle& t) {
    if (std::find(toggles.begin(), toggles.end(), &t) == toggles.end()) toggles.push_back(&t);
}

void ToggleGroup::Remove(Toggle& t) {
    std::erase(toggles, &t);
}

void ToggleGroup::TurnedOn(Toggle& on) {
    for (Toggle* t : toggles) {
        if (t != &on && t->IsOn()) t->SetIsOn(false);
    }
}

}  // namespace engine
