#include "rope/people_number_display_when_drawing.h"

#include <string>

#include "crowd/adder.h"
#include "crowd/multiplier.h"
#include "crowd/single_person_adder.h"
#include "crowd/subtractor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "frame/game_config.h"

void PeopleNumberDisplayWhenDrawing::Init(int startingNumber) {
    numberDisplayObject = engine::GameObject::FindWithTag("PlayerBubble");
    numberDisplayText =
        numberDisplayObject ? numberDisplayObject->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
    if (!GameConfig::SHOWMULTIPLIEDAMOUNT) {
        if (numberDisplayObject) numberDisplayObject->SetActive(false);
        return;
    }
    startingPeopleNumber = startingNumber;
    if (!drawingDone) {
        numberOfPeople = startingPeopleNumber;
        UpdateDisplay();
    }
}

void PeopleNumberDisplayWhenDrawing::UpdatePositionOfNumberDisplay(const engine::Vector3& pos) {
    if (!GameConfig::SHOWMULTIPLIEDAMOUNT || drawingDone || !numberDisplayObject) return;
    numberDisplayObject->transform().SetPosition(pos + offset);
}

void PeopleNumberDisplayWhenDrawing::ResetNumber() {
    if (!drawingDone) numberOfPeople = startingPeopleNumber;
}

void PeopleNumberDisplayWhenDrawing::ChangeNumber(engine::Collider& col) {
    if (drawingDone) return;
    engine::GameObject& go = col.gameObject();
    if (auto* m = go.GetComponent<Multiplier>()) {
        WhenOnMultiplier(*m);
    } else if (auto* a = go.GetComponent<Adder>()) {
        WhenOnAdder(*a);
    } else if (go.GetComponent<SinglePersonAdder>()) {
        WhenOnSinglePerson();
    } else if (auto* s = go.GetComponent<Subtractor>()) {
        WhenOnSubtractor(*s);
    }
}

void PeopleNumberDisplayWhenDrawing::UpdateDisplay() {
    if (drawingDone || !numberDisplayText) return;
    numberDisplayText->text = std::to_string(numberOfPeople);
}

void PeopleNumberDisplayWhenDrawing::DeactivateDisplay() {
    if (numberDisplayObject) numberDisplayObject->SetActive(false);
}

void PeopleNumberDisplayWhenDrawing::WhenOnMultiplier(const Multiplier& m) {
    numberOfPeople *= m.effectValue;
}

void PeopleNumberDisplayWhenDrawing::WhenOnAdder(const Adder& a) {
    numberOfPeople += a.effectValue;
}

void PeopleNumberDisplayWhenDrawing::WhenOnSinglePerson() {
    numberOfPeople += 1;
}

void PeopleNumberDisplayWhenDrawing::WhenOnSubtractor(const Subtractor& s) {
    numberOfPeople -= s.effectValue;
}
