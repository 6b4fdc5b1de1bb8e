// Delivery of PhysicsWorld's trigger and collision events to the behaviours
// on both objects (and on a body's object).
#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {

bool IsTriggerKind(int kind) {
    return kind <= 2;
}

}  // namespace

void PhysicsWorld::Dispatch() {
    if (dispatching) return;
    dispatching = true;
    // Index loop: a callback that switches a collider off queues its exits here.
    for (size_t k = 0; k < events.size(); ++k) {
        if (Unheard(events[k])) continue;
        PendingEvent e = events[k];
        Deliver(e);
    }
    events.clear();
    dispatching = false;
}

// An event that would reach only behaviours that do not override its callback
// (a crowd's pairs are mostly such): found from the lists the delivery keeps,
// and decided when the event's turn comes, as the delivery would be (an
// earlier callback may have added a listener).
bool PhysicsWorld::Unheard(const PendingEvent& e) const {
    if (e.foreignBodies) return false;
    return Deaf(e.a, e.serialA, e.kind) && Deaf(e.b, e.serialB, e.kind);
}

bool PhysicsWorld::Deaf(int index, uint32_t serial, EventKind kind) const {
    const Proxy& p = proxies[index];
    if (p.serial != serial || !p.collider) return false;  // the delivery sorts it out
    const Listeners& l = listeners[index];
    if (!l.known || !(l.deaf & (1u << static_cast<int>(kind)))) return false;
    return p.go->ComponentsAdded() == l.componentsAdded && p.go->Components().size() == l.componentCount;
}

void PhysicsWorld::Deliver(const PendingEvent& e) {
    Collider* a = e.refA.Get();
    Collider* b = e.refB.Get();
    if (!a || !b) return;
    if (!e.fromRemoval) {
        // Either side switched off since the step found the pair: its Exit went out already.
        if (a->registryIndex != e.a || proxies[e.a].serial != e.serialA) return;
        if (b->registryIndex != e.b || proxies[e.b].serial != e.serialB) return;
    }
    const bool trigger = IsTriggerKind(static_cast<int>(e.kind));
    auto side = [&](Collider& self, Collider& other, const Ref<Rigidbody>& selfBody,
                    const Ref<Rigidbody>& otherBody, const Vector3& normal, const Vector3& relative,
                    bool selfRemoved) {
        GameObject& go = self.gameObject();
        if (!go.ActiveInHierarchy()) return;
        if (selfRemoved && (go.IsPendingDestroy() || self.IsPendingDestroy())) return;
        Collision collision;
        if (!trigger) {
            collision.collider = &other;
            collision.gameObject = &other.gameObject();
            collision.rigidbody = otherBody.Get();
            collision.point = e.point;
            collision.normal = normal;
            collision.relativeVelocity = relative;
        }
        Ref<GameObject> bodyObject;
        if (Rigidbody* rb = selfBody.Get()) {
            if (&rb->gameObject() != &go) bodyObject = Ref<GameObject>(&rb->gameObject());
        }
        int index = self.registryIndex;
        if (index >= 0 && proxies[index].collider == &self) {
            if (!Deaf(index, proxies[index].serial, e.kind))
                SendToCached(index, go, e.kind, other, trigger ? nullptr : &collision);
        } else {
            SendTo(go, e.kind, other, trigger ? nullptr : &collision);
        }
        if (GameObject* bo = bodyObject.Get()) {
            if (bo->ActiveInHierarchy() && e.refA.Get() && e.refB.Get())
                SendTo(*bo, e.kind, other, trigger ? nullptr : &collision);
        }
    };
    side(*a, *b, e.bodyA, e.bodyB, e.normal, e.relativeVelocity, e.fromRemoval && e.removedSide == 0);
    a = e.refA.Get();
    b = e.refB.Get();
    if (!a || !b) return;
    side(*b, *a, e.bodyB, e.bodyA, -e.normal, -e.relativeVelocity, e.fromRemoval && e.removedSide == 1);
}

void PhysicsWorld::Call(Behaviour& b, EventKind kind, Collider& other, const Collision* collision) {
    switch (kind) {
        case EventKind::TriggerEnter:
            b.OnTriggerEnter(other);
            break;
        case EventKind::TriggerStay:
            b.OnTriggerStay(other);
            break;
        case EventKind::TriggerExit:
            b.OnTriggerExit(other);
            break;
        case EventKind::CollisionEnter:
            b.OnCollisionEnter(*collision);
            break;
        case EventKind::CollisionStay:
            b.OnCollisionStay(*collision);
            break;
        case EventKind::CollisionExit:
            b.OnCollisionExit(*collision);
            break;
    }
}

void PhysicsWorld::SendToCached(int index, GameObject& go, EventKind kind, Collider& other,
                                const Collision* collision) {
    // Finding the behaviours takes a cast per component; the list is kept for as
    // long as the object's components are the same ones.
    Listeners& l = listeners[index];
    const auto& components = go.Components();
    if (!l.known || l.componentsAdded != go.ComponentsAdded() || l.componentCount != components.size()) {
        l.behaviours.clear();
        for (const auto& c : components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) l.behaviours.emplace_back(b);
        }
        l.componentsAdded = go.ComponentsAdded();
        l.componentCount = static_cast<uint32_t>(components.size());
        l.deaf = 0;
        l.known = true;
    }
    const uint32_t serial = proxies[index].serial;
    Ref<Collider> otherGuard(&other);
    // A callback may register colliders (the proxy list may move): look the proxy
    // up again for every behaviour. Its list stays until the slot is given to
    // another collider, so switching this one off still lets the rest hear it.
    for (size_t i = 0; otherGuard.Get(); ++i) {
        if (proxies[index].serial != serial || i >= listeners[index].behaviours.size()) break;
        Behaviour* b = listeners[index].behaviours[i].Get();
        if (!b || b->IsPendingDestroy()) continue;
        Call(*b, kind, other, collision);
    }
    if (proxies[index].serial != serial) return;
    // Once every behaviour of the list has shown it does not override the callback,
    // the list stops taking that kind of event.
    Listeners& now = listeners[index];
    const auto callback = static_cast<Behaviour::ContactCallback>(kind);
    for (const Ref<Behaviour>& r : now.behaviours) {
        const Behaviour* b = r.Get();
        if (!b || !b->LacksContactCallback(callback)) return;
    }
    now.deaf |= static_cast<uint8_t>(1u << static_cast<int>(kind));
}

void PhysicsWorld::SendTo(GameObject& go, EventKind kind, Collider& other, const Collision* collision) {
    Ref<GameObject> guard(&go);
    Ref<Collider> otherGuard(&other);
    for (size_t i = 0; guard.Get() && otherGuard.Get() && i < go.Components().size(); ++i) {
        Component* c = go.Components()[i].get();
        if (c->IsPendingDestroy()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) Call(*b, kind, other, collision);
    }
}

}  // namespace engine
