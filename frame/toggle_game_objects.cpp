/*
 * Sets the active state of each listed object in list order, passing over empty references.
 */
#include "frame/toggle_game_objects.h"

#include "engine/core/game_object.h"

void ToggleGameObjects::TurnOn() {
    for (auto& o : gameObjects) {
        if (o) o->SetActive(true);
    }
}

void ToggleGameObjects::TurnOff() {
    for (auto& o : gameObjects) {
        if (o) o->SetActive(false);
    }
}
