/*
 * Runs what the gates share: picking the visible shape, swapping its material, and turning trigger
 * events into effects. A group's detector entering leads through InPass to GroupInit, React and
 * EffectAsGroup, while a person entering leads to ReactToPerson and EffectAsOne. Two lists guard
 * the group effect: prevGroup holds detectors now inside the gate, and passes remembers how far
 * along the path each one got.
 */
#include "crowd/effector.h"

#include <algorithm>
#include <string>

#include "crowd/group_manager.h"
#include "crowd/object_manager.h"
#include "crowd/path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "render/color_manager.h"
#include "render/repeating_react.h"

void Effector::Init() {
    objectManager = ObjectManager::Instance.Get();
    react = GetComponentInChildren<RepeatingReact>(true);
    currentMesh = nullptr;
    for (EffectorMeshParent* parent : gameObject().GetComponentsInChildren<EffectorMeshParent>(true)) {
        for (EffectorMesh* m : parent->effectorMeshes) {
            if (!m) continue;
            // Shapes that do not match are switched off here, so a gate shows only the look chosen
            // by effectorShape.
            const bool match = m->shape == effectorShape;
            m->gameObject().SetActive(match);
            if (match) currentMesh = m;
        }
    }
    prevGroup.clear();
    prevGroup.reserve(64);  // a group per jump from the ledge passes
    passes.clear();
    passes.reserve(32);
    if (!currentMesh) {
        engine::Log::Error("Gate " + gameObject().name + " has no " + effector_shapes::Name(effectorShape) +
                           " shape; it shows no label");
        return;
    }
    valueText = currentMesh->valueText;
    currentMesh->gameObject().SetActive(true);
    currentMesh->SetColoredObjectType(coloredObjectName);
    // Read after SetColoredObjectType, which finds the renderer and themes it; SetColor(true) puts
    // this material back.
    normalColor = currentMesh->mesh ? currentMesh->mesh->sharedMaterial() : nullptr;
    // A gate that shows an inactive look wears the theme's one where the theme has it.
    if (inactiveColor) {
        if (ColorManager* theme = ColorManager::Instance.Get()) {
            if (engine::MaterialPtr m = theme->FindMaterial(ColoredObjectNames::DeactiveEffector))
                inactiveColor = m;
        }
    }
}

void Effector::SetColor(bool normal) {
    if (!inactiveColor || !currentMesh || !currentMesh->mesh) return;
    currentMesh->mesh->SetSharedMaterial(normal ? normalColor : inactiveColor);
}

void Effector::GroupInit(engine::Collider& col) {
    currentGroup = col.GetComponentInParent<GroupManager>();
}

void Effector::OnTriggerEnter(engine::Collider& col) {
    if (col.CompareTag(groupTag) && std::find(prevGroup.begin(), prevGroup.end(), &col) == prevGroup.end()) {
        prevGroup.push_back(&col);
        if (!InPass(col)) {
            // Must come before EffectAsGroup, which works on the currentGroup set here.
            GroupInit(col);
            React(0);
            EffectAsGroup(col);
        }
    }
    if (&col != prevPersonCol && col.CompareTag(personTag)) {
        ReactToPerson();
        prevPersonCol = &col;
        EffectAsOne(col);
    }
}

void Effector::OnTriggerExit(engine::Collider& col) {
    if (!col.CompareTag(groupTag)) return;
    auto it = std::find(prevGroup.begin(), prevGroup.end(), &col);
    if (it != prevGroup.end()) prevGroup.erase(it);
    // Leaving ahead of where it came in ends the group's pass; leaving backwards is the detector
    // being put back on a new front member, and the pass goes on.
    const PathFollower* detector = col.GetComponent<PathFollower>();
    // A detector without a PathFollower counts as index 0 both here and in InPass.
    const int at = detector ? detector->GetNextIndex() : 0;
    for (Pass& p : passes) {
        // In at 40 and out at 46 stores 46. Out at 35 leaves -1, so the pass stays open.
        if (p.detector == &col && p.leftAt < 0 && at >= p.enteredAt) p.leftAt = at;
    }
}

bool Effector::InPass(engine::Collider& col) {
    const PathFollower* detector = col.GetComponent<PathFollower>();
    const int at = detector ? detector->GetNextIndex() : 0;
    for (Pass& p : passes) {
        if (p.detector != &col) continue;
        // Still passing, or back on rope it has already travelled through this gate.
        if (p.leftAt < 0 || at <= p.leftAt) return true;
        // The detector's old record is overwritten, so passes holds one entry per detector however
        // often it returns.
        p = {&col, at, -1};
        return false;
    }
    passes.push_back({&col, at, -1});
    return false;
}

void Effector::CountDisplay(int count) {
    if (text) text->text = "+" + std::to_string(count);
    if (textanim) textanim->Play("bobfade");
}

void Effector::SetValueText(const std::string& label) {
    if (valueText) valueText->text = label;
}

void Effector::React(int times) {
    // Counts the blips asked for, even with no RepeatingReact to play them: React(0) adds 1,
    // React(2) adds 3.
    blips += times + 1;
    if (react) react->RepeatReact(times);
}
