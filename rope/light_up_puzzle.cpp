/*
 * Turns rope contact reports into lit bulbs and a solved state. A derived class calls StartHint to
 * size the touch marks, runs MarkTouches and then ApplyTouches on a report, and calls UpdateSolved
 * to raise onFinish.
 */
#include "rope/light_up_puzzle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/rope/rope_solver.h"
#include "rope/react_to_rope_controller.h"
#include "rope/wrappable.h"

void LightUpPuzzle::OnEnable() {
    if (solver && !subscription)
        subscription = solver->onContacts.Add(
            [this](const std::vector<engine::RopeContact>& contacts) {
                // Reports wait until StartHint has made one mark per bulb, since both lists are
                // indexed together.
                if (touched.size() == wrappables.size()) OnContacts(contacts);
            },
            this);
}

void LightUpPuzzle::OnDisable() {
    if (solver && subscription) solver->onContacts.Remove(subscription);
    subscription = 0;
}

void LightUpPuzzle::StartHint() {
    // Nulls go before the marks are sized, because the loops over the bulbs dereference every
    // entry.
    std::erase(wrappables, nullptr);
    touched.assign(wrappables.size(), 0);
    StartCoroutine(Hint());
}

engine::Coroutine LightUpPuzzle::Hint() {
    startLitUp = true;
    for (Wrappable* w : wrappables)
        w->SetWrapped();
    co_await engine::WaitForSecondsRealtime{startLightUpTime};
    for (Wrappable* w : wrappables)
        w->Reset();
    startLitUp = false;
}

void LightUpPuzzle::MarkTouches(const std::vector<engine::RopeContact>& contacts) {
    // Marks last for one report, so a bulb the rope has left goes out at the next ApplyTouches.
    std::fill(touched.begin(), touched.end(), 0);
    for (const engine::RopeContact& c : contacts) {
        if (c.distance >= ReactToRopeController::TOUCH_DISTANCE) continue;
        engine::GameObject* object = solver->ColliderObject(c.collider);
        if (object && !Touch(object)) TouchedOther(*object);
    }
}

bool LightUpPuzzle::Touch(const engine::GameObject* object) {
    bool bulb = false;
    for (size_t i = 0; i < wrappables.size(); ++i) {
        // The loop runs on after a match, so several Wrappables on one object are all marked.
        if (&wrappables[i]->gameObject() != object) continue;
        touched[i] = 1;
        bulb = true;
    }
    return bulb;
}

void LightUpPuzzle::ApplyTouches(bool dark) {
    for (size_t i = 0; i < wrappables.size(); ++i) {
        const bool lit = touched[i] && !dark;
        if (lit == wrappables[i]->IsWrapped()) continue;
        if (lit) {
            wrappables[i]->SetWrapped();
        } else {
            wrappables[i]->Reset();
        }
    }
}

bool LightUpPuzzle::UpdateSolved(bool possible) {
    // The old value is kept so that onFinish fires only on the change. Solved can fall back to
    // false and fire again later.
    const bool wasSolved = solved;
    solved =
        possible && !startLitUp &&
        std::all_of(wrappables.begin(), wrappables.end(), [](const Wrappable* w) { return w->IsWrapped(); });
    if (solved && !wasSolved) onFinish.Invoke();
    return solved && !wasSolved;
}
