/*
 * Prepares one of several ropes and passes its work on to the tenser, the material setter and the
 * point list. Init finds the solver and the tenser, settles which rope is used and reads the
 * tension limit; SetUpRope relies on those results when it activates the rope and binds its two
 * attachments. After that CalculateTension refreshes the value that RopeTooTense and the colour
 * change read. At the end DisableSolver stops the simulation one frame later.
 */
#include "rope/rope_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "frame/game_config.h"
#include "rope/rope_end.h"
#include "rope/rope_material_setter.h"
#include "rope/rope_points.h"
#include "rope/rope_tenser.h"

// Call it before Init, which reads ropeNumber to shift the tenser; SetUpRope later picks the rope
// by the same number.
void RopeManager::ActivateLongerRope() {
    if (engine::GameObject* end = engine::GameObject::FindWithTag(ropeEndString)) {
        if (auto* ropeEnd = end->GetComponent<RopeEnd>()) ropeEnd->ActivateSpecialParticles();
    }
    ropeNumber = 1;
}

void RopeManager::Init() {
    solver = GetComponent<engine::RopeSolver>();
    ropeTenserObject = engine::GameObject::FindWithTag(ropeTenserString);
    threshold = GameConfig::NEWBETTERFPS ? GameConfig::ROPETHRESHOLDTENSIONBETTERFPS
                                         : GameConfig::ROPETHRESHOLDTENSION;
    if (ropeNumber == 1 && ropeTenserObject) {
        // The shift is added to the current position: with -100, a tenser at x 20 starts at x -80.
        // A second Init with rope 1 would shift it again.
        engine::Vector3 p = ropeTenserObject->transform().GetPosition();
        ropeTenserObject->transform().SetPosition(p + engine::Vector3(longerRopeTenserShift, 0, 0));
    }
    // The longer rope wins over the lighter one.
    if (ropeNumber == 0) ropeNumber = GameConfig::NEWBETTERFPS ? 2 : 0;
    ropeTenser = ropeTenserObject ? ropeTenserObject->GetComponent<RopeTenser>() : nullptr;
    if (!ropeTenser) engine::Log::Error("RopeManager: no RopeTenser on an object tagged \"RopeTenser\"");
    if (engine::GameObject* pole = engine::GameObject::FindWithTag("StartPole"))
        startPoleX = pole->transform().GetPosition().x;
}

void RopeManager::SetUpRope(std::function<void()> ropeDone) {
    // A number outside the list or an empty slot falls back to rope 0; without that one too, setup
    // ends before ropeDone is handed on.
    if (ropeNumber < 0 || ropeNumber >= static_cast<int>(ropes.size()) || !ropes[ropeNumber]) {
        engine::Log::Error("RopeManager: rope " + std::to_string(ropeNumber) +
                           " is not prepared; using rope 0");
        ropeNumber = 0;
        if (ropes.empty() || !ropes[0]) return;
    }
    engine::GameObject& ropeObject = *ropes[ropeNumber];
    ropeObject.SetActive(true);
    currentRope = ropeObject.GetComponent<engine::Rope>();
    if (!currentRope) {
        engine::Log::Error("RopeManager: the rope object \"" + ropeObject.name + "\" has no rope");
        return;
    }

    ropeMaterialSetter = ropeObject.GetComponent<RopeMaterialSetter>();
    if (ropeMaterialSetter) ropeMaterialSetter->Init();
    ropePoints = ropeObject.GetComponent<RopePoints>();
    if (ropePoints) ropePoints->Init(std::move(ropeDone));

    // The rope object carries the end's attachment first and the tenser's second.
    while (currentRope->AttachmentCount() < 2)
        currentRope->AddAttachment(-1, nullptr);
    endAttachment = currentRope->GetAttachment(0);
    tenserAttachment = currentRope->GetAttachment(1);
    tenserAttachment->SetGroup(0);
    tenserAttachment->SetTarget(ropeTenserObject ? &ropeTenserObject->transform() : nullptr);
    engine::GameObject* end = engine::GameObject::FindWithTag(ropeEndString);
    // Attachments keep the offset a particle had when bound: start the rope gathered between its
    // two holders so both ends sit on them.
    if (ropeTenserObject && end)
        currentRope->ResetLayout(ropeTenserObject->transform().GetPosition(), end->transform().GetPosition());
    endAttachment->SetGroup(1);
    endAttachment->SetTarget(end ? &end->transform() : nullptr);

    // The callback lets the tenser report its arrival, which leads to the substep change in
    // TenserAtRestPosition.
    if (ropeTenser) ropeTenser->Init([this] { TenserAtRestPosition(); }, this);
}

void RopeManager::MoveTenser() {
    if (!ropeTenser) return;
    // Until the tenser has reached its rest position it is only driven there; the ordinary
    // movement takes over afterwards.
    if (ropeTenser->hasComeToRestPosition) {
        ropeTenser->MoveTenser();
    } else {
        ropeTenser->MoveToRestPosition();
    }
}

void RopeManager::CalculateTension() {
    // Guards the division; tension then keeps its last value. A length of 6 on a rest length of 10
    // gives 0.6.
    if (!currentRope || currentRope->RestLength() <= 0) return;
    tension = currentRope->CalculateLength() / currentRope->RestLength();
}

bool RopeManager::RopeTooTense() const {
    // Both conditions are needed: with a threshold of 0.62, a tension of 0.7 counts as too tense
    // only while the tenser is colliding.
    return tension > threshold && RopeTenserColliding();
}

bool RopeManager::RopeTenserColliding() const {
    return ropeTenser && ropeTenser->colliding;
}

void RopeManager::ChangeColorWithTension() {
    if (ropeMaterialSetter)
        ropeMaterialSetter->ChangeColorWithTension(RopeTooTense(), tension, RopeTenserColliding());
}

void RopeManager::ChangeRopeColors(RopeState state) {
    if (!ropeMaterialSetter) return;
    switch (state) {
        case RopeState::active:
            ropeMaterialSetter->SetActiveColor();
            break;
        case RopeState::standby:
            ropeMaterialSetter->SetStandByColor();
            break;
        case RopeState::inactive:
            ropeMaterialSetter->SetInactiveColor();
            break;
    }
}

void RopeManager::StartSettingPoints() {
    if (ropePoints) ropePoints->StartSettingPoints();
}

void RopeManager::TenserAtRestPosition() {
    if (!solver) return;
    solver->SetSubsteps(GameConfig::NEWBETTERFPS ? GameConfig::SOLVERSUBSTEPSAFTERTESERATRESTBETTERFPS
                                                 : GameConfig::SOLVERSUBSTEPSAFTERTESERATREST);
}

void RopeManager::DisableSolver() {
    StartCoroutine(DisableSolverCoroutine());
}

engine::Coroutine RopeManager::DisableSolverCoroutine() {
    // Lets the current frame finish with the solver still running before it is switched off and
    // the tenser frozen.
    co_await engine::NextFrame{};
    if (solver) {
        solver->SetEnabled(false);
        solver->SetUpdaterEnabled(false);
    }
    if (ropeTenser) ropeTenser->FreezeAll();
}

void RopeManager::HideRope() {
    if (currentRope) currentRope->gameObject().SetActive(false);
}

void RopeManager::GetRopeLeft() {
    if (!currentRope || !scalingCube) return;
    // Stays 0 when no particle has reached the start pole's x.
    int first = 0;
    for (int i = 0; i < currentRope->ParticleCount(); ++i) {
        if (currentRope->PositionAt(i).x >= startPoleX) {
            first = i;
            break;
        }
    }
    float k = static_cast<float>(first / 50);
    scalingCube->SetLocalScale(engine::Vector3(k, k, 1));
}
