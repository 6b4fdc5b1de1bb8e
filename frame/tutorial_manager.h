#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
class OnOffPegManager;
class PeopleOnPlatformManager;
class PlayerManager;

// The hand hints of a teaching level: first how to draw the rope, then, once
// the rope is done and while people still wait on the ledge, the second hint;
// both go for good once the ledge is empty. On a level with an on/off peg the
// hints step aside while the active peg is shown.
class TutorialManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> firstAnimation;   // authored
    engine::Ref<engine::GameObject> secondAnimation;  // authored, may be empty
    bool onOffPegLevel = false;                       // authored

    bool AllDone() const { return allDone; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Step();
    void Show(bool first, bool second);

    bool allDone = false;
    engine::Ref<PlayerManager> PM;
    engine::Ref<PeopleOnPlatformManager> ledge;
    engine::Ref<OnOffPegManager> onOffPegManager;
};
