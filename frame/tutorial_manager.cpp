/*
 * Polls the level each frame and derives the two hints from the rope phase's ropeDone and the
 * ledge's peopleLeft. Once allDone is set, Update returns at once and the hints stay off.
 */
#include "frame/tutorial_manager.h"

#include "crowd/people_on_platform_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "rope/on_off_peg_manager.h"
#include "rope/player_manager.h"

void TutorialManager::Awake() {
    PM = engine::FindObjectOfType<PlayerManager>(true);
    ledge = engine::FindObjectOfType<PeopleOnPlatformManager>(true);
    onOffPegManager = engine::FindObjectOfType<OnOffPegManager>(true);
    // Without the rope phase or its ledge there is nothing to teach: no hint at all.
    if (!PM || !ledge) {
        engine::Log::Warning(std::string("TutorialManager: the level has no ") +
                             (!PM ? "rope-phase controller" : "start ledge") + "; no hints are shown");
        Show(false, false);
        allDone = true;
    }
}

void TutorialManager::Show(bool first, bool second) {
    if (firstAnimation) firstAnimation->SetActive(first);
    if (secondAnimation) secondAnimation->SetActive(second);
}

// Both references are tested again here, since Awake's check covers only the start of the level.
void TutorialManager::Step() {
    if (!PM || !ledge) {
        Show(false, false);
        allDone = true;
    } else if (!PM->ropeDone) {
        Show(true, false);
    } else if (ledge->peopleLeft > 0) {
        Show(false, true);
    } else {
        Show(false, false);
        allDone = true;
    }
}

void TutorialManager::Update() {
    if (allDone) return;
    Step();
    // The first Step has already updated allDone, so the ending is noticed even while the active
    // peg hides the hints. The peg's override must come after it, or Step would switch them back
    // on.
    if (onOffPegLevel && !allDone) {
        if (onOffPegManager && onOffPegManager->IsActivePegShown()) {
            Show(false, false);
        } else {
            Step();
        }
    }
}
