#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Something attached to a GameObject. Components die with their object.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // A few engine kinds that lookups ask for every frame (the UI walk asks
    // several per object) carry a bit, so that finding one is a test of a byte
    // instead of a dynamic_cast. A kind sets its bit in its constructor, so the
    // kinds derived from it carry it too.
    enum Kind : uint8_t {
        KIND_RECT_TRANSFORM = 1 << 0,
        KIND_CANVAS_GROUP = 1 << 1,
        KIND_RECT_MASK = 1 << 2,
        KIND_GRAPHIC = 1 << 3,
        KIND_CANVAS = 1 << 4,
    };
    bool HasKind(uint8_t kind) const { return (kinds & kind) != 0; }

protected:
    friend class GameObject;
    friend class World;

    // Lifecycle hooks of the base kind; Behaviour exposes the script callbacks.
    virtual void InternalAwake() {}
    virtual void InternalEnable() {}
    virtual void InternalDisable() {}
    virtual void InternalDestroy() {}
    virtual bool IsBehaviour() const { return false; }

    GameObject* owner = nullptr;
    bool awoken = false;
    bool awaitingBuild = false;  // added inside a build scope that has not closed yet
    uint8_t kinds = 0;           // Kind bits
};

// Whether T is a kind with its own bit (not one it inherits: an Image is a
// Graphic, but not every Graphic is an Image).
template <typename T>
concept KindWithBit = requires {
    { T::COMPONENT_KIND } -> std::convertible_to<uint8_t>;
    typename T::ComponentKindOwner;
} && std::is_same_v<typename T::ComponentKindOwner, T>;

// A component with an enabled flag and the script callbacks the loop calls.
class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Coroutines run on this behaviour: the first step runs inside the call.
    // They stop when the object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Calls fn after a delay in scaled time, once or repeatedly; cancelled by
    // CancelInvoke or when this behaviour is destroyed.
    void Invoke(std::function<void()> fn, float seconds);
    void InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override one of these leaves the world's list
    // for that callback at its first call, so the loop passes it by from then on.
    virtual void FixedUpdate() { NotOverridden(FIXED_UPDATE); }
    virtual void Update() { NotOverridden(UPDATE); }
    virtual void LateUpdate() { NotOverridden(LATE_UPDATE); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Like the per-frame callbacks, the contact callbacks note when they are not
    // overridden: the physics stops sending events that only such behaviours would hear.
    virtual void OnTriggerEnter(Collider& /*other*/) { lacksContact |= 1u << TRIGGER_ENTER; }
    virtual void OnTriggerStay(Collider& /*other*/) { lacksContact |= 1u << TRIGGER_STAY; }
    virtual void OnTriggerExit(Collider& /*other*/) { lacksContact |= 1u << TRIGGER_EXIT; }
    virtual void OnCollisionEnter(const Collision& /*collision*/) { lacksContact |= 1u << COLLISION_ENTER; }
    virtual void OnCollisionStay(const Collision& /*collision*/) { lacksContact |= 1u << COLLISION_STAY; }
    virtual void OnCollisionExit(const Collision& /*collision*/) { lacksContact |= 1u << COLLISION_EXIT; }
    enum ContactCallback : uint8_t {
        TRIGGER_ENTER,
        TRIGGER_STAY,
        TRIGGER_EXIT,
        COLLISION_ENTER,
        COLLISION_STAY,
        COLLISION_EXIT
    };
    // Found not to override that contact callback.
    bool LacksContactCallback(ContactCallback c) const { return (lacksContact >> c) & 1u; }

protected:
    friend class World;
    void InternalAwake() override;
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;
    bool IsBehaviour() const override { return true; }

private:
    // The per-frame callbacks the world keeps lists for.
    enum Callback : uint8_t { FIXED_UPDATE = 0, UPDATE = 1, LATE_UPDATE = 2, CALLBACKS = 3 };
    void NotOverridden(Callback callback);

    bool enabled = true;
    bool enableNotified = false;  // OnEnable called and not yet matched by OnDisable
    bool started = false;
    bool startQueued = false;
    uint8_t lacksCallbacks = 0;   // bit per Callback found not overridden
    uint8_t listedCallbacks = 0;  // bit per Callback whose world list holds this behaviour
    uint8_t lacksContact = 0;     // bit per ContactCallback found not overridden
    uint32_t addedAt[CALLBACKS] = {};  // its place among a list's entries waiting to be merged
    int updateIndex = -1;         // position in the world's behaviour list
    uint64_t creationOrder = 0;   // the callbacks' order: creation order
};

}  // namespace engine
