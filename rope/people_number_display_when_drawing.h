#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Collider;
class GameObject;
class TextMesh;
}  // namespace engine

// The bubble by the rope end that previews how many people the rope's current course would
// deliver: the ledge's people, each setting off as a group of one, run through the gates the rope
// touches in rope order, with the same arithmetic the gates apply to the groups.
class PeopleNumberDisplayWhenDrawing : public engine::Behaviour {
public:
    // No preview goes beyond this, however many multipliers the rope crosses.
    static constexpr int64_t MAX_PREVIEW = 1000000000;

    void Init(int startingPeopleNumber);
    void UpdatePositionOfNumberDisplay(const engine::Vector3& pos);
    // Starts the line again from the ledge.
    void ResetNumber();
    // The gate on col's object, if any, is the next one along the rope's line.
    void ChangeNumber(engine::Collider& col);
    void UpdateDisplay();
    void DeactivateDisplay();
    void DrawingCompleted() { drawingDone = true; }

    int NumberOfPeople() const { return numberOfPeople; }
    bool IsDrawingDone() const { return drawingDone; }

private:
    enum class Kind { Add, Multiply, Divide, Subtract, SinglePerson };
    struct LineGate {
        Kind kind;
        int64_t value;
        const void* gate;  // the same gate met twice shares what it can still take
    };
    int64_t Deliver();

    int startingPeopleNumber = 1;
    int numberOfPeople = 1;
    int shownNumber = -1;
    engine::GameObject* numberDisplayObject = nullptr;
    engine::TextMesh* numberDisplayText = nullptr;
    engine::Vector3 offset{0, 3, -2.2f};
    bool drawingDone = false;
    std::vector<LineGate> line;  // the gates along the rope, reused every report
    std::vector<int64_t> takes;  // what each subtracting gate or pickup can still take
};
