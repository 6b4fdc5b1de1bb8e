/*
 * Turns each contact report from the rope solver into lit gates, collected items and, in counting
 * mode, a number on the preview display. Awake finds the solver, OnEnable hooks OnContacts to it,
 * and Start gathers the tagged objects. Each report goes to one of two handlers, and both clear
 * the touched flags, mark what the rope lies on and then let EndReport switch what changed. The
 * counting handler also sorts the contacts by particle, which its run detection relies on.
 */
#include "rope/react_to_rope_controller.h"

#include <algorithm>

#include "crowd/i_react_to_rope.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/rope/rope_solver.h"
#include "frame/game_config.h"
#include "rope/collectable.h"
#include "rope/people_number_display_when_drawing.h"

void ReactToRopeController::Awake() {
    solver = GetComponent<engine::RopeSolver>();
    if (!solver) engine::Log::Error("ReactToRopeController: no rope solver on " + gameObject().name);
}

void ReactToRopeController::Start() {
    collectables.clear();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(collectableString)) {
        if (auto* c = go->GetComponent<Collectable>()) collectables.push_back(c);
    }
    reactors.clear();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(reactorString)) {
        auto* react = go->GetComponent<IReactToRope>();
        if (!react) {
            engine::Log::Warning("ReactToRopeController: " + go->name + " is tagged " + reactorString +
                                 " but cannot light up; it is left out");
            continue;
        }
        reactors.push_back({go, react, false, false});
    }
    peopleNumberDisplayWhenDrawing = engine::FindObjectOfType<PeopleNumberDisplayWhenDrawing>();
    // Room for a rope lying across every gate at once, so a report does not allocate.
    touches.reserve(512);
    runs.reserve(32);
}

// Needs the solver from Awake. A non-zero handle means the listener is already in place, so a
// repeated enable does not add it twice.
void ReactToRopeController::OnEnable() {
    if (!solver || subscription) return;
    subscription = solver->onContacts.Add(
        [this](const std::vector<engine::RopeContact>& contacts) { OnContacts(contacts); }, this);
}

void ReactToRopeController::OnDisable() {
    if (!solver || !subscription) return;
    solver->onContacts.Remove(subscription);
    subscription = 0;
}

void ReactToRopeController::OnContacts(const std::vector<engine::RopeContact>& contacts) {
    // Start may find no display; the plain handler then still lights gates and collects.
    if (GameConfig::SHOWMULTIPLIEDAMOUNT && peopleNumberDisplayWhenDrawing) {
        CountingHandler(contacts);
    } else {
        PlainHandler(contacts);
    }
}

void ReactToRopeController::PlainHandler(const std::vector<engine::RopeContact>& contacts) {
    BeginReport();
    for (const engine::RopeContact& c : contacts) {
        if (c.distance >= TOUCH_DISTANCE) continue;
        engine::GameObject* object = solver->ColliderObject(c.collider);
        if (!object) continue;
        if (object->CompareTag(collectableString)) {
            WhenCollideWithCollectable(*object);
        } else if (object->CompareTag(reactorString)) {
            TouchReactor(*object);
        }
    }
    EndReport();
}

void ReactToRopeController::CountingHandler(const std::vector<engine::RopeContact>& contacts) {
    // The number is rebuilt from nothing in each report, so passes counted in the previous one do
    // not add up.
    peopleNumberDisplayWhenDrawing->ResetNumber();
    BeginReport();
    touches.clear();
    for (size_t i = 0; i < contacts.size(); ++i) {
        const engine::RopeContact& c = contacts[i];
        if (c.distance >= TOUCH_DISTANCE) continue;
        if (engine::GameObject* object = solver->ColliderObject(c.collider))
            touches.push_back({c.particle, static_cast<int>(i), c.collider, object});
    }
    // Rope order: from the reel's end towards the finger's, the way the people slide.
    std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) {
        // std::sort does not keep equal elements in place, so order breaks ties: particles 7, 3, 7
        // reported in that order become 3, first 7, second 7.
        return a.particle != b.particle ? a.particle < b.particle : a.order < b.order;
    });
    runs.clear();
    for (const Touch& t : touches) {
        engine::GameObject& object = *t.object;
        if (object.CompareTag(collectableString)) {
            WhenCollideWithCollectable(object);
            continue;
        }
        // Bad gates change the number but are not lit.
        const bool good = object.CompareTag(reactorString);
        if (good) TouchReactor(object);
        // A group goes through a gate once for every stretch of rope that lies in it: the rope
        // leaving the gate (over a peg, through another gate) and coming back is a second pass.
        if ((good || object.CompareTag(badEffectorString)) && StartsRun(t.collider, t.particle)) {
            if (auto* col = dynamic_cast<engine::Collider*>(solver->ColliderOwner(t.collider)))
                peopleNumberDisplayWhenDrawing->ChangeNumber(*col);
        }
    }
    EndReport();
    peopleNumberDisplayWhenDrawing->UpdateDisplay();
}

// Relies on ascending particles and keeps one entry per collider with the last particle seen. For
// one collider hit at particles 10, 11, 11 and 15, the first opens a run, both 11s continue it,
// and 15 exceeds 11 + 1, so it opens a second.
bool ReactToRopeController::StartsRun(int collider, int particle) {
    for (Run& r : runs) {
        if (r.collider != collider) continue;
        const bool continues = particle <= r.lastParticle + 1;
        r.lastParticle = particle;
        return !continues;
    }
    runs.push_back({collider, particle});
    return true;
}

void ReactToRopeController::BeginReport() {
    for (Reactor& r : reactors)
        r.touched = false;
}

void ReactToRopeController::TouchReactor(engine::GameObject& object) {
    for (Reactor& r : reactors) {
        if (r.object.Get() == &object) {
            r.touched = true;
            return;
        }
    }
    // A gate that was not there when the level started (made later, or inactive then).
    if (auto* react = object.GetComponent<IReactToRope>()) reactors.push_back({&object, react, false, true});
}

void ReactToRopeController::EndReport() {
    for (Reactor& r : reactors) {
        // An entry with an empty object reference is skipped before its plain react pointer is
        // used. A reactor added during this report has lit false and touched true, so it lights up
        // here.
        if (r.touched == r.lit || !r.object) continue;
        r.lit = r.touched;
        r.react->SetColor(r.lit);
    }
}

void ReactToRopeController::WhenCollideWithCollectable(engine::GameObject& object) {
    auto* collectable = object.GetComponent<Collectable>();
    // One report can hold several contacts with the same object, so anything already collected is
    // passed over.
    if (!collectable || collectable->IsCollected()) return;
    collectable->Collect();
    std::erase(collectables, collectable);
}
