/*
 * Caches the solver and passes each batch of rope contacts on, marking the touches before applying
 * them.
 */
#include "rope/wrap_rope_game_controller.h"

#include "engine/core/game_object.h"
#include "engine/rope/rope_solver.h"

void WrapRopeGameController::Awake() {
    solver = GetComponent<engine::RopeSolver>();
}

void WrapRopeGameController::OnContacts(const std::vector<engine::RopeContact>& contacts) {
    MarkTouches(contacts);
    ApplyTouches(false);
}
