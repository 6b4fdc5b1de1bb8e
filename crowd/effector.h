#pragma once

#include <string>
#include <vector>

#include "crowd/effector_mesh.h"
#include "crowd/i_react_to_rope.h"
#include "engine/core/component.h"
#include "engine/graphics/material.h"
#include "render/colored_object_names.h"

namespace engine {
class TextMesh;
class Animator;
class Collider;
}  // namespace engine
class GroupManager;
class ObjectManager;
class RepeatingReact;

// Base of the gates that change the crowd. Reacts to a group's detector
// entering (group effects) and to single people entering (per-person effects).
class Effector : public engine::Behaviour, public IReactToRope {
public:
    std::string groupTag = "Group";
    std::string personTag = "Person";
    EffectorShape effectorShape = effector_shapes::Sphere;
    engine::TextMesh* valueText = nullptr;
    ColoredObjectNames coloredObjectName = ColoredObjectNames::Addition;
    int effectValue = 10;
    GroupManager* currentGroup = nullptr;
    ObjectManager* objectManager = nullptr;
    engine::MaterialPtr inactiveColor;
    EffectorMesh* currentMesh = nullptr;
    engine::MaterialPtr normalColor;
    RepeatingReact* react = nullptr;
    std::vector<engine::Collider*> prevGroup;
    engine::Collider* prevPersonCol = nullptr;
    engine::TextMesh* text = nullptr;
    engine::Animator* textanim = nullptr;

    // The rope touches the gate (true) or has left it (false).
    void SetColor(bool normal) override;
    virtual void Init();
    virtual void GroupInit(engine::Collider& col);
    virtual void EffectAsGroup(engine::Collider&) {}
    virtual void EffectAsOne(engine::Collider&) {}
    virtual void ReactToPerson() {}

    void CountDisplay(int count);
    void SetValueText(const std::string& label);
    // Plays the gate's blip times + 1 times in a row.
    void React(int times);
    // How many blips the gate was asked for.
    int BlipCount() const { return blips; }

    void Start() override { Init(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    int blips = 0;

private:
    // A group's pass through the gate: from its detector coming in until it leaves ahead of where
    // it came in. Taking members from a group's front puts its detector back on the new front
    // member, behind where it was; coming through this gate again on rope it has already
    // travelled is not a new pass, and the gate has already changed that group. False (and a
    // pass begins) for a detector on new rope.
    bool InPass(engine::Collider& detector);
    struct Pass {
        const engine::Collider* detector;
        int enteredAt;  // the detector's path index as it came in
        int leftAt;     // as it left ahead, or -1 while passing
    };
    std::vector<Pass> passes;
};
