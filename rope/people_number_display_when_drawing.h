#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Collider;
class GameObject;
class TextMesh;
}  // namespace engine
class Adder;
class Multiplier;
class Subtractor;

// The bubble by the rope end that previews how many people the rope's current course would
// deliver: the ledge's head count run through the gates the rope touches, in rope order.
class PeopleNumberDisplayWhenDrawing : public engine::Behaviour {
public:
    void Init(int startingPeopleNumber);
    void UpdatePositionOfNumberDisplay(const engine::Vector3& pos);
    void ResetNumber();
    void ChangeNumber(engine::Collider& col);
    void UpdateDisplay();
    void DeactivateDisplay();
    void DrawingCompleted() { drawingDone = true; }

    void WhenOnMultiplier(const Multiplier& m);
    void WhenOnAdder(const Adder& a);
    void WhenOnSinglePerson();
    void WhenOnSubtractor(const Subtractor& s);

    int NumberOfPeople() const { return numberOfPeople; }
    bool IsDrawingDone() const { return drawingDone; }

private:
    int startingPeopleNumber = 1;
    int numberOfPeople = 1;
    engine::GameObject* numberDisplayObject = nullptr;
    engine::TextMesh* numberDisplayText = nullptr;
    engine::Vector3 offset{0, 3, -2.2f};
    bool drawingDone = false;
};
