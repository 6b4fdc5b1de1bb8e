/*
 * Shows one of two peg objects, hides the other and records the choice in isOn. Start applies the
 * configured choice, and Toggle goes by isOn, not by what is visible, so it works with either
 * object unset.
 */
#include "rope/on_off_peg_manager.h"

#include "engine/core/game_object.h"

void OnOffPegManager::Start() {
    if (originallyTurnOn) {
        TurnOn();
    } else {
        TurnOff();
    }
}

void OnOffPegManager::TurnOn() {
    if (activePeg) activePeg->SetActive(true);
    if (inactivePeg) inactivePeg->SetActive(false);
    isOn = true;
}

void OnOffPegManager::TurnOff() {
    if (inactivePeg) inactivePeg->SetActive(true);
    if (activePeg) activePeg->SetActive(false);
    isOn = false;
}

void OnOffPegManager::Toggle() {
    if (isOn) {
        TurnOff();
    } else {
        TurnOn();
    }
}

bool OnOffPegManager::IsActivePegShown() const {
    return activePeg && activePeg->ActiveInHierarchy();
}
