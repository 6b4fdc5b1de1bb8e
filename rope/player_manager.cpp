/*
 * Drives the rope phase from drawing to the last landing. Setup finds the level's parts and hands
 * them callbacks, and FixedUpdate then acts by game state. While the rope is drawn, it moves the
 * end under the finger; attaching the end switches to DrawnRope, and the rope's own callback to
 * GoingOnRope. From there one launch starts a chain of jumps, each sending one group. The sent and
 * landed counts, with the people left on the ledge, decide when the state becomes Battle.
 */
#include "rope/player_manager.h"

#include "crowd/group_manager.h"
#include "crowd/object_manager.h"
#include "crowd/people_on_platform_manager.h"
#include "crowd/person_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "frame/game_manager.h"
#include "frame/game_state_manager.h"
#include "frame/interval_timer.h"
#include "meta/diamond_saver.h"
#include "render/instancing_group.h"
#include "render/instancing_manager.h"
#include "rope/event_caller.h"
#include "rope/object_to_mouse_position.h"
#include "rope/on_off_peg_manager.h"
#include "rope/people_number_display_when_drawing.h"
#include "rope/rope_end.h"
#include "rope/rope_manager.h"
#include "rope/rope_material_setter.h"
#include "rope/rope_points.h"
#include "rope/rope_tenser.h"

void PlayerManager::Setup() {
    timer = GetComponent<IntervalTimer>();
    myInputManager = GetComponent<MyInputManager>();
    // A tagged pole replaces any ringPosition set beforehand; without one the earlier value stays.
    if (engine::GameObject* pole = engine::GameObject::FindWithTag("Pole")) ringPosition = &pole->transform();
    objectManager = ObjectManager::Instance;
    ropeManager = engine::FindObjectOfType<RopeManager>();
    if (ropeManager) {
        ropeManager->SetUpRope([this] { RopeDone(); });
        ropeTenser = ropeManager->ropeTenser;
    } else {
        engine::Log::Error("PlayerManager: the level has no RopeManager");
    }
    diamondSaver = engine::FindObjectOfType<DiamondSaver>();
    if (playerRopeEnd)
        playerRopeEnd->Init([this] { RopeConnectedToPole(); }, this,
                            ropeManager ? ropeManager->ropeMaterialSetter : nullptr);
    eventCaller = engine::FindObjectOfType<EventCaller>();
    peopleOnPlatformManager = engine::FindObjectOfType<PeopleOnPlatformManager>();
    if (peopleOnPlatformManager) peopleOnPlatformManager->Init([this] { SpawnNewPerson(); });
    playerInitialized = true;
    gameStateManager = GetComponent<GameStateManager>();
    peopleNumberDisplayWhenDrawing = engine::FindObjectOfType<PeopleNumberDisplayWhenDrawing>();
    if (peopleNumberDisplayWhenDrawing)
        peopleNumberDisplayWhenDrawing->Init(peopleOnPlatformManager ? peopleOnPlatformManager->peopleLeft
                                                                     : 0);
    // One group per person on the ledge, since each counted jump uses up one of each.
    PrepareGroups(peopleOnPlatformManager ? peopleOnPlatformManager->peopleLeft : 0);
}

namespace {
// The group manager of a made group, on its root or below it, switched on or not.
GroupManager* GroupOf(engine::GameObject& made) {
    GroupManager* g = made.GetComponent<GroupManager>();
    return g ? g : made.GetComponentInChildren<GroupManager>(true);
}
}  // namespace

void PlayerManager::PrepareGroups(int count) {
    // Every jump from the ledge sends a group of its own. They are made now, switched off
    // before they wake, and handed out in order: switched on at the jump, a group wakes and
    // files its collider then, as one made at that moment would, without the allocations
    // of making it in the middle of the slide.
    preparedGroups.clear();
    nextPreparedGroup = 0;
    if (!group || count <= 0) return;
    preparedGroups.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = nullptr;
        {
            engine::BuildScope scope;
            made = &engine::Instantiate(group);
            // Has to happen while the build scope is still open, or the group would wake before it
            // is switched off.
            made->SetActive(false);
        }
        if (GroupManager* g = GroupOf(*made)) g->ReserveMembers();
        preparedGroups.emplace_back(made);
    }
    if (InstancingManager* instancing = InstancingManager::Instance.Get(); instancing && instancing->swingPeople)
        instancing->swingPeople->ReserveGroups(static_cast<size_t>(count));
}

// Hands out each prepared group once. The index moves on before the null check, so an entry whose
// object is gone is skipped for good. When the list runs out, say on a fourth jump with three
// prepared, a group is made on the spot. The result is null when there is no template or the group
// holds no GroupManager.
GroupManager* PlayerManager::NextGroup() {
    while (nextPreparedGroup < preparedGroups.size()) {
        engine::GameObject* made = preparedGroups[nextPreparedGroup++].Get();
        if (!made) continue;
        made->SetActive(true);
        return GroupOf(*made);
    }
    return group ? GroupOf(engine::Instantiate(group)) : nullptr;
}

void PlayerManager::Update() {
    if (!Active() || !myInputManager) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Collider* col = nullptr;
        // Pegs answer to the press itself, not to the tap state, and the game state is not asked,
        // so they can be switched while people are already on the rope.
        if (myInputManager->RayCastCheckCollider(onOffPegLayerMask, "Peg", col)) {
            if (auto* peg = col->gameObject().GetComponent<OnOffPegManager>()) peg->Toggle();
        }
    }
}

void PlayerManager::FixedUpdate() {
    if (!Active() || !myInputManager || !ropeManager || !gameStateManager) return;
    // Input, tenser and tension are brought up to date before DrawingStep reads them. The end
    // moves after that, so its new position first counts in the next step's tension.
    myInputManager->UpdateInput();
    ropeManager->MoveTenser();
    ropeManager->CalculateTension();
    if (gameStateManager->gameState == GameState::DrawRope) {
        DrawingStep();
        PlayHint("hold");
    } else if (gameStateManager->gameState == GameState::GoingOnRope) {
        LaunchingStep();
    }
}

void PlayerManager::DrawingStep() {
    using State = MyInputManager::State;
    const State input = myInputManager->input;
    const float tension = ropeManager->tension;
    const bool atRest = ropeTenser && ropeTenser->hasComeToRestPosition;
    const bool colliding = ropeManager->RopeTenserColliding();
    const bool tooTense = ropeManager->RopeTooTense();

    if (input == State::TAPHOLD && objectToMousePosition) {
        // Comes before the move because it sets the movable flag, without which the move returns
        // at once.
        objectToMousePosition->GetMouseInitialPosition();
        if (atRest) {
            // A tense rope slows the end: at tension 0.6 the factor is 0.85 - 0.6 = 0.25, times 24
            // gives 6, times 5 gives 30 units per unit of time. A free rope hits the cap of 10 and
            // gets 50.
            objectToMousePosition->GetMouseMovePosition(tooTense, tension);
        } else {
            // Until the tenser has come to rest the rope is passed as not tense, so neither the
            // slowdown nor the limit applies. The scaled tension is then only stored, not used for
            // the speed.
            objectToMousePosition->GetMouseMovePosition(false, 0.75f * tension);
        }
    }

    if (ropeTenser) {
        if (input == State::TAPHOLD) {
            ropeTenser->SetMaxMass(true);
            if (objectToMousePosition) {
                const engine::Vector3 endPosition = objectToMousePosition->transform().GetPosition();
                const engine::Vector3 d = endPosition - tempPostition;
                // This is a squared length, so the end counts as still when it moved less than
                // 0.00001 units since the last held step.
                if (glm::dot(d, d) < 1e-10f) {
                    if (isAtEndPoint) {
                        ropeTenser->SetMass(0.01666667f);
                    } else {
                        ropeTenser->SetMaxMass(false);
                    }
                }
                tempPostition = endPosition;
            }
        } else if (input == State::NOSTATE && !isAtEndPoint) {
            // DOWN and TAP steps leave the mass as it was, and so does a release at the end point.
            ropeTenser->SetMaxMass(false);
        }
    }

    if (ropeManager->ropeMaterialSetter)
        ropeManager->ropeMaterialSetter->ChangeColorWithTension(tooTense, tension, colliding);
    if (peopleNumberDisplayWhenDrawing && objectToMousePosition)
        peopleNumberDisplayWhenDrawing->UpdatePositionOfNumberDisplay(
            objectToMousePosition->transform().GetPosition());
}

void PlayerManager::LaunchingStep() {
    if (!peopleOnPlatformManager) return;
    // This runs on every step of the state, but the flag lets it start the chain only once;
    // SpawnNewPerson asks for the later jumps.
    if (peopleOnPlatformManager->peopleLeft >= 1 && !spawnAllPeople) {
        PlayHint("tapping");
        spawnAllPeople = true;
        peopleOnPlatformManager->Spawn();
    }
}

void PlayerManager::PlayHint(const char* state) {
    // Called on every drawing step, so a state already playing must not be started again.
    if (tapAnim && !tapAnim->IsPlaying(state)) tapAnim->Play(state);
}

void PlayerManager::SpawnNewPerson() {
    // The group is counted before it is known whether anyone will ride it, so both paths below
    // that put nobody in it take the count back.
    SendNewGroup();
    if (!peopleOnPlatformManager || peopleOnPlatformManager->peopleLeft <= 0) {
        // A jump reported after the ledge emptied brings nobody: its group is not counted, or the
        // phase would wait for it forever.
        --numberOfGroupsSent;
        // With 3 groups sent and 2 landed, a surplus jump raises the count to 4 and back to 3; 2 <
        // 3 keeps the phase waiting for the real third group.
        groupSent = numberOfGroupsLanded < numberOfGroupsSent;
        CheckRopePhaseDone();
        return;
    }
    Person* person = objectManager ? objectManager->ActivateNextPerson() : nullptr;
    if (PersonCounter::Instance) PersonCounter::Instance->AddPeopleOnRope(1);
    if (person && currentGroup) {
        currentGroup->AddPersonOnTop(person);
    } else {
        // The pool is used up: the group stays empty and never reports, so it must not be
        // waited for.
        --numberOfGroupsSent;
        groupSent = numberOfGroupsLanded < numberOfGroupsSent;
        // SendNewGroup has just tinted the rope as inactive; with no counted group under way, no
        // landing would turn it back.
        if (!groupSent && ropeManager) ropeManager->ChangeRopeColors(RopeState::standby);
    }
    --peopleOnPlatformManager->peopleLeft;
    // The last counted group may have landed already while uncounted jumps went on; nothing
    // else would end the phase then.
    CheckRopePhaseDone();
    // Asks for another jump even after the last person; one reported on an empty ledge ends in the
    // early return above, which keeps the chain from going on.
    if (spawnAllPeople) peopleOnPlatformManager->Spawn();
}

void PlayerManager::SendNewGroup() {
    // Counted even if no group can be made; SpawnNewPerson sees the null currentGroup and takes it
    // back.
    ++numberOfGroupsSent;
    currentGroup = NextGroup();
    if (currentGroup) {
        currentGroup->Init([this] { AllProcessed(); });
    } else {
        engine::Log::Error("PlayerManager: the group template makes no GroupManager");
    }
    groupSent = true;
    if (ropeManager) ropeManager->ChangeRopeColors(RopeState::inactive);
}

void PlayerManager::AllProcessed() {
    ++numberOfGroupsLanded;
    // The counts can also meet midway, as when the first group lands before the second jump. The
    // rope then goes back to standby, but the people still on the ledge keep the phase open.
    if (numberOfGroupsLanded == numberOfGroupsSent) {
        groupSent = false;
        if (ropeManager) ropeManager->ChangeRopeColors(RopeState::standby);
    }
    CheckRopePhaseDone();
}

void PlayerManager::CheckRopePhaseDone() {
    if (!peopleOnPlatformManager || peopleOnPlatformManager->peopleLeft > 0 || groupSent) return;
    if (!gameStateManager || gameStateManager->gameState == GameState::Battle) return;
    // Set before IsDone is called, so that later calls, including any made from inside it, stop at
    // the Battle check and the end is reported once.
    gameStateManager->gameState = GameState::Battle;
    if (GameManager::Instance) GameManager::Instance->IsDone(true);
}

void PlayerManager::RopeConnectedToPole() {
    if (eventCaller) {
        eventCaller->ConnectToPole();
    } else {
        EventCaller::connectToPole.Invoke();
    }
    ropeDrawn = true;
    // Neither branch of FixedUpdate handles DrawnRope, so drawing stops here and nobody is
    // launched until RopeDone moves the state on.
    if (gameStateManager) gameStateManager->gameState = GameState::DrawnRope;
    if (ropeManager) ropeManager->StartSettingPoints();
    if (objectToMousePosition) objectToMousePosition->SetEnabled(false);
    if (handObject && handPosition) {
        handObject->transform().SetParent(handPosition, true);
        handObject->transform().SetPosition(handPosition->GetPosition());
    }
    if (ring && ringPosition) {
        ring->transform().SetParent(nullptr, true);
        ring->transform().SetPosition(ringPosition->GetPosition());
    }
    if (peopleNumberDisplayWhenDrawing) peopleNumberDisplayWhenDrawing->DrawingCompleted();
}

void PlayerManager::RopeDone() {
    if (gameStateManager) gameStateManager->gameState = GameState::GoingOnRope;
    ropeDone = true;
    if (ropeManager) ropeManager->ChangeRopeColors(RopeState::standby);
}

void PlayerManager::Collect() {
    if (diamondSaver) diamondSaver->AddDiamonds(1);
    ++diamonds;
}

int PlayerManager::GetCollectedDiamonds() const {
    // The tower's share is read afresh on each call and counts as zero while no reader is set.
    return diamonds + (towerDiamonds ? towerDiamonds() : 0);
}

void PlayerManager::GameEnd() {
    // Makes Active() false, which stops Update and FixedUpdate; the landing and jump callbacks do
    // not check it.
    gameEnded = true;
    if (ropeManager) ropeManager->DisableSolver();
}
