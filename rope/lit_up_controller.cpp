/*
 * Ties the bulbs to the goal pole. Awake gathers the scene objects, and Start records the pole's
 * two positions and begins the hint. From then on contact reports switch the bulbs and forbidden
 * objects, while Update turns the solved state into a pole that is shown or moved. The attach
 * event ends Update's work, which freezes both the solved state and the pole.
 */
#include "rope/lit_up_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/rope/rope_solver.h"
#include "rope/deactivator.h"
#include "rope/event_caller.h"
#include "rope/wrappable.h"

void LitUpController::Awake() {
    // The base OnEnable subscribes only when solver is set, so this has to come first.
    solver = engine::FindObjectOfType<engine::RopeSolver>();
    wrappables = engine::FindObjectsOfType<Wrappable>();
    deactivators = engine::FindObjectsOfType<Deactivator>();
    forbiddenTouched.assign(deactivators.size(), 0);
    forbiddenShown.assign(deactivators.size(), 0);
    FindPole();
}

void LitUpController::FindPole() {
    // Two tags are in play: FinalPole marks the object shown or moved, Pole the one whose collider
    // is switched.
    finalPole = engine::GameObject::FindWithTag("FinalPole");
    engine::GameObject* pole = engine::GameObject::FindWithTag("Pole");
    poleCollider = pole ? pole->GetComponent<engine::Collider>() : nullptr;
}

void LitUpController::OnEnable() {
    LightUpPuzzle::OnEnable();
    if (!attachSubscription)
        attachSubscription = EventCaller::connectToPole.Add([this] { RopeAttached(); }, this);
}

void LitUpController::OnDisable() {
    LightUpPuzzle::OnDisable();
    if (attachSubscription) EventCaller::connectToPole.Remove(attachSubscription);
    attachSubscription = 0;
}

void LitUpController::Start() {
    if (!finalPole || !poleCollider) FindPole();
    if (!finalPole || !poleCollider)
        engine::Log::Error(std::string("LitUpController: the level has no ") +
                           (finalPole ? "object tagged \"Pole\"" : "goal pole tagged \"FinalPole\"") +
                           "; the puzzle cannot be solved");
    if (finalPole) {
        // The authored position is the solved end of the slide. With the pole at x = 5 and an
        // offset of 2, the start is x = 3.
        poleEndPosition = finalPole->transform().GetPosition();
        poleStartPosition = poleEndPosition - poleOffsetPosition;
    }
    StartHint();
}

void LitUpController::DeactivateAllWrappables() {
    for (Wrappable* w : wrappables)
        w->Reset();
}

void LitUpController::ResetDeactivators() {
    for (Deactivator* d : deactivators)
        d->ExitCollision();
    // Cleared along with the looks, so a rope still touching counts as a change and is shown again
    // by the next report.
    std::fill(forbiddenShown.begin(), forbiddenShown.end(), 0);
}

void LitUpController::OnContacts(const std::vector<engine::RopeContact>& contacts) {
    // The hint shows every bulb whatever the rope does.
    if (startLitUp || !solver) return;
    // Has to be cleared before MarkTouches, which fills it through TouchedOther.
    std::fill(forbiddenTouched.begin(), forbiddenTouched.end(), 0);
    MarkTouches(contacts);
    // One touch of a forbidden object anywhere on the rope keeps every bulb dark.
    ApplyTouches(std::find(forbiddenTouched.begin(), forbiddenTouched.end(), 1) != forbiddenTouched.end());
    for (size_t i = 0; i < deactivators.size(); ++i) {
        // Touched 1 against shown 0 enters, 0 against 1 exits, and equal values leave the material
        // alone.
        if (forbiddenTouched[i] == forbiddenShown[i]) continue;
        forbiddenShown[i] = forbiddenTouched[i];
        if (forbiddenTouched[i]) {
            deactivators[i]->EnterCollision();
        } else {
            deactivators[i]->ExitCollision();
        }
    }
}

void LitUpController::TouchedOther(engine::GameObject& object) {
    if (!object.CompareTag("Deactivator")) return;
    for (size_t i = 0; i < deactivators.size(); ++i) {
        if (&deactivators[i]->gameObject() == &object) forbiddenTouched[i] = 1;
    }
}

void LitUpController::Update() {
    // Once the rope is attached the pole stays where it is, whatever the rope touches later.
    if (ropeAttached) return;
    // With either pole part missing, the puzzle never counts as solved.
    UpdateSolved(finalPole && poleCollider);
    // hideUnhide wins when both modes are set; with neither, the pole is left alone.
    if (hideUnhide) {
        if (finalPole && finalPole->ActiveSelf() != solved) finalPole->SetActive(solved);
    } else if (changePositionOnInvoke) {
        // The collider follows solved at once, while the pole may still be sliding.
        if (poleCollider && poleCollider->IsEnabled() != solved) poleCollider->SetEnabled(solved);
        MovePoleToward(solved ? poleEndPosition : poleStartPosition);
    }
}

void LitUpController::MovePoleToward(const engine::Vector3& target) {
    if (!finalPole) return;
    engine::Transform& t = finalPole->transform();
    // Covers a share of the remaining distance, so the pole slows as it nears: at 0.02 s a frame,
    // 10 units away, it moves 0.4. The cap at 1 keeps frames over half a second from overshooting.
    const float f = std::min(1.0f, 2.0f * engine::Time::DeltaTime());
    t.SetPosition(glm::mix(t.GetPosition(), target, f));
}

void LitUpController::RopeAttached() {
    // Update returns early from now on, so the rest of the slide has to be finished here in one
    // step.
    ropeAttached = true;
    // The rope was attached where the pole stands when solved; the slide ends there.
    if (changePositionOnInvoke && !hideUnhide && finalPole)
        finalPole->transform().SetPosition(poleEndPosition);
}
