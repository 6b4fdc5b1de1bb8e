#pragma once

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "frame/editor_object.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class LevelCreator;

// The level editor's hands: keys 1, 2 and 3 place a prop, a tower or a
// runpoint on the ground under the pointer; a kind button arms a kind, and the
// next press on the open ground places it there. Keys wait while a text field
// is being edited, presses on the screen UI or on a placed object (which the
// press drags) place nothing.
class EditorPlacement : public engine::Behaviour {
public:
    engine::Ref<LevelCreator> creator;
    float groundHeight = 0;
    // Shown while the level creator has time paused (optional).
    engine::Ref<engine::GameObject> pausedSign;
    // Says what a press on the ground will do (optional); idleHint when no kind is armed.
    engine::Ref<engine::Text> hint;
    std::string idleHint;
    // The place buttons by kind (optional): the armed one shows armedColor, the others idleColor.
    std::array<engine::Ref<engine::Image>, 3> kindButtons;
    engine::Color idleColor{1, 1, 1, 1};
    engine::Color armedColor{1, 0.84f, 0.25f, 1};

    void Arm(PrefabType type);
    void Disarm() { armed.reset(); }
    std::optional<PrefabType> Armed() const { return armed; }
    // Places a kind on the ground under a screen point; null when the point shows no ground.
    engine::GameObject* PlaceAt(PrefabType type, engine::Vector2 screenPoint);

protected:
    void Update() override;

private:
    bool PointerOnPlacedObject(engine::Vector2 screenPoint) const;
    std::optional<PrefabType> armed;
    std::optional<PrefabType> hintFor;  // what the hint says now
    bool hintShown = false;
};
