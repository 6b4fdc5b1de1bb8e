#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/harness.h"

namespace physics_test {

using namespace engine;

// Writes every physics callback it receives as "<id> <event> <other object>".
class Probe : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    std::string id;
    Collision lastCollision;
    std::function<void(Collider&)> onTriggerEnter;

    void Note(const char* what, const GameObject& other) {
        if (out) out->push_back(id + " " + what + " " + other.name);
    }
    void OnTriggerEnter(Collider& o) override {
        Note("enter", o.gameObject());
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay(Collider& o) override { Note("stay", o.gameObject()); }
    void OnTriggerExit(Collider& o) override { Note("exit", o.gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        lastCollision = c;
        Note("hit", *c.gameObject);
    }
    void OnCollisionStay(const Collision& c) override {
        lastCollision = c;
        Note("touch", *c.gameObject);
    }
    void OnCollisionExit(const Collision& c) override { Note("part", *c.gameObject); }
};

// A headless world with physics, stepped one fixed step per frame.
struct PhysicsScene {
    testing_support::Harness h;
    PhysicsWorld& physics = h.world.AddSystem<PhysicsWorld>();
    std::vector<std::string> events;

    static constexpr double STEP = 0.02;
    void Steps(int n) { h.Frames(n, STEP); }

    GameObject& Object(const std::string& name, const Vector3& position) {
        GameObject& go = CreateGameObject(name);
        go.transform().SetPosition(position);
        return go;
    }
    Probe& Watch(GameObject& go) {
        Probe& p = go.AddComponent<Probe>();
        p.out = &events;
        p.id = go.name;
        return p;
    }
    SphereCollider& Sphere(GameObject& go, float radius, bool trigger = false) {
        auto& c = go.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& Box(GameObject& go, const Vector3& size, bool trigger = false) {
        auto& c = go.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    CapsuleCollider& Capsule(GameObject& go, float radius, float height, int direction = 1) {
        auto& c = go.AddComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        c.direction = direction;
        return c;
    }
    Rigidbody& Body(GameObject& go, bool kinematic, bool gravity = true) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = gravity;
        return rb;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& e : events)
            n += e == line ? 1 : 0;
        return n;
    }
};

}  // namespace physics_test
