#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it, its graphic (a tick) shows while on.
// In a group, turning one on turns the others off, and unless the group
// allows it the one that is on cannot be clicked off.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* GetGroup() const { return group.Get(); }

    void OnPointerClick(const PointerEventData&) override;
    void Start() override { ShowGraphic(); }
    void OnDestroy() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn = true;
    Ref<ToggleGroup> group;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& Toggles() const { return toggles; }

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    void TurnedOn(Toggle& t);  // the others go off
    std::vector<Toggle*> toggles;
};

}  // namespace engine
