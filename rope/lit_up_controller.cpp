#include "rope/lit_up_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/rope/rope_solver.h"
#include "rope/deactivator.h"
#include "rope/event_caller.h"
#include "rope/react_to_rope_controller.h"
#include "rope/wrappable.h"

void LitUpController::Awake() {
    solver = engine::FindObjectOfType<engine::RopeSolver>();
    wrappables = engine::FindObjectsOfType<Wrappable>();
    deactivators = engine::FindObjectsOfType<Deactivator>();
    bulbTouched.assign(wrappables.size(), 0);
    forbiddenTouched.assign(deactivators.size(), 0);
    forbiddenShown.assign(deactivators.size(), 0);
    FindPole();
}

void LitUpController::FindPole() {
    finalPole = engine::GameObject::FindWithTag("FinalPole");
    engine::GameObject* pole = engine::GameObject::FindWithTag("Pole");
    poleCollider = pole ? pole->GetComponent<engine::Collider>() : nullptr;
}

void LitUpController::OnEnable() {
    if (solver && !contactSubscription)
        contactSubscription = solver->onContacts.Add(
            [this](const std::vector<engine::RopeContact>& contacts) { OnContacts(contacts); }, this);
    if (!attachSubscription)
        attachSubscription = EventCaller::connectToPole.Add([this] { RopeAttached(); }, this);
}

void LitUpController::OnDisable() {
    if (solver && contactSubscription) solver->onContacts.Remove(contactSubscription);
    contactSubscription = 0;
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
        poleEndPosition = finalPole->transform().GetPosition();
        poleStartPosition = poleEndPosition - poleOffsetPosition;
    }
    StartCoroutine(StartHint());
}

engine::Coroutine LitUpController::StartHint() {
    startLitUp = true;
    for (Wrappable* w : wrappables)
        w->SetWrapped();
    co_await engine::WaitForSecondsRealtime{startLightUpTime};
    DeactivateAllWrappables();
    startLitUp = false;
}

void LitUpController::DeactivateAllWrappables() {
    for (Wrappable* w : wrappables)
        w->Reset();
}

void LitUpController::ResetDeactivators() {
    for (Deactivator* d : deactivators)
        d->ExitCollision();
    std::fill(forbiddenShown.begin(), forbiddenShown.end(), 0);
}

void LitUpController::OnContacts(const std::vector<engine::RopeContact>& contacts) {
    if (startLitUp || !solver) return;
    std::fill(bulbTouched.begin(), bulbTouched.end(), 0);
    std::fill(forbiddenTouched.begin(), forbiddenTouched.end(), 0);
    bool forbidden = false;
    for (const engine::RopeContact& c : contacts) {
        if (c.distance >= ReactToRopeController::TOUCH_DISTANCE) continue;
        engine::GameObject* object = solver->ColliderObject(c.collider);
        if (!object) continue;
        if (object->CompareTag("Deactivator")) {
            for (size_t i = 0; i < deactivators.size(); ++i) {
                if (&deactivators[i]->gameObject() == object) {
                    forbiddenTouched[i] = 1;
                    forbidden = true;
                }
            }
            continue;
        }
        for (size_t i = 0; i < wrappables.size(); ++i) {
            if (&wrappables[i]->gameObject() == object) bulbTouched[i] = 1;
        }
    }
    // One touch of a forbidden object anywhere on the rope keeps every bulb dark. Only what
    // changed is switched, so a rope lying still costs nothing.
    for (size_t i = 0; i < wrappables.size(); ++i) {
        const bool lit = bulbTouched[i] && !forbidden;
        if (lit == wrappables[i]->IsWrapped()) continue;
        if (lit) {
            wrappables[i]->SetWrapped();
        } else {
            wrappables[i]->Reset();
        }
    }
    for (size_t i = 0; i < deactivators.size(); ++i) {
        if (forbiddenTouched[i] == forbiddenShown[i]) continue;
        forbiddenShown[i] = forbiddenTouched[i];
        if (forbiddenTouched[i]) {
            deactivators[i]->EnterCollision();
        } else {
            deactivators[i]->ExitCollision();
        }
    }
}

bool LitUpController::EveryBulbLit() const {
    return std::all_of(wrappables.begin(), wrappables.end(),
                       [](const Wrappable* w) { return w->IsWrapped(); });
}

void LitUpController::Update() {
    // Once the rope is attached the pole stays where it is, whatever the rope touches later.
    if (ropeAttached) return;
    const bool wasSolved = solved;
    solved = !startLitUp && finalPole && poleCollider && EveryBulbLit();
    if (solved && !wasSolved) onFinish.Invoke();
    if (hideUnhide) {
        if (finalPole && finalPole->ActiveSelf() != solved) finalPole->SetActive(solved);
    } else if (changePositionOnInvoke) {
        if (poleCollider && poleCollider->IsEnabled() != solved) poleCollider->SetEnabled(solved);
        MovePoleToward(solved ? poleEndPosition : poleStartPosition);
    }
}

void LitUpController::MovePoleToward(const engine::Vector3& target) {
    if (!finalPole) return;
    engine::Transform& t = finalPole->transform();
    const float f = std::min(1.0f, 2.0f * engine::Time::DeltaTime());
    t.SetPosition(glm::mix(t.GetPosition(), target, f));
}

void LitUpController::RopeAttached() {
    ropeAttached = true;
    // The rope was attached where the pole stands when solved; the slide ends there.
    if (changePositionOnInvoke && !hideUnhide && finalPole)
        finalPole->transform().SetPosition(poleEndPosition);
}
