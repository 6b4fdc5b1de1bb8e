#include "rope/wrap_rope_game_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/rope/rope_solver.h"
#include "rope/react_to_rope_controller.h"
#include "rope/wrappable.h"

void WrapRopeGameController::Awake() {
    solver = GetComponent<engine::RopeSolver>();
}

void WrapRopeGameController::OnEnable() {
    if (solver && !subscription)
        subscription = solver->onContacts.Add(
            [this](const std::vector<engine::RopeContact>& contacts) { OnContacts(contacts); }, this);
}

void WrapRopeGameController::OnDisable() {
    if (solver && subscription) solver->onContacts.Remove(subscription);
    subscription = 0;
}

void WrapRopeGameController::Start() {
    std::erase(wrappables, nullptr);
    touched.assign(wrappables.size(), 0);
    StartCoroutine(StartHint());
}

engine::Coroutine WrapRopeGameController::StartHint() {
    startLitUp = true;
    for (Wrappable* w : wrappables)
        w->SetWrapped();
    co_await engine::WaitForSecondsRealtime{startLightUpTime};
    for (Wrappable* w : wrappables)
        w->Reset();
    startLitUp = false;
}

void WrapRopeGameController::OnContacts(const std::vector<engine::RopeContact>& contacts) {
    if (!solver || touched.size() != wrappables.size()) return;
    std::fill(touched.begin(), touched.end(), 0);
    for (const engine::RopeContact& c : contacts) {
        if (c.distance >= ReactToRopeController::TOUCH_DISTANCE) continue;
        engine::GameObject* object = solver->ColliderObject(c.collider);
        for (size_t i = 0; object && i < wrappables.size(); ++i) {
            if (&wrappables[i]->gameObject() == object) touched[i] = 1;
        }
    }
    for (size_t i = 0; i < wrappables.size(); ++i) {
        if (static_cast<bool>(touched[i]) == wrappables[i]->IsWrapped()) continue;
        if (touched[i]) {
            wrappables[i]->SetWrapped();
        } else {
            wrappables[i]->Reset();
        }
    }
}

void WrapRopeGameController::Update() {
    const bool wasSolved = solved;
    solved = !startLitUp && std::all_of(wrappables.begin(), wrappables.end(),
                                        [](const Wrappable* w) { return w->IsWrapped(); });
    if (solved && !wasSolved) onFinish.Invoke();
}
