/*
 * Pairs a behaviour's enable and disable callbacks and keeps the world's callback lists in step
 * with them. enableNotified records which half of the pair came last, so repeated calls are
 * ignored. Coroutines and delayed calls are handed to the current world, and without one these
 * requests do nothing.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Behaviour::InternalAwake() {
    Awake();
}

void Behaviour::InternalEnable() {
    if (!enabled || enableNotified) return;
    // Set before OnEnable runs, so a behaviour that disables itself in there still gets its
    // OnDisable.
    enableNotified = true;
    if (World* w = World::Current()) {
        // Start is queued only until it has run; enabling again later brings OnEnable alone.
        if (!started) w->QueueStart(*this);
        w->ListCallbacks(*this);
    }
    OnEnable();
}

void Behaviour::InternalDisable() {
    if (!enableNotified) return;
    enableNotified = false;
    if (World* w = World::Current()) w->UnlistCallbacks(*this);
    OnDisable();
}

void Behaviour::NotOverridden(Callback callback) {
    lacksCallbacks |= static_cast<uint8_t>(1u << callback);
    if (World* w = World::Current()) w->UnlistCallback(*this, callback);
}

void Behaviour::InternalDestroy() {
    OnDestroy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Before Awake or on an inactive object only the flag changes; InternalEnable reads it when it
    // is called later.
    if (!awoken || !owner->ActiveInHierarchy() || IsPendingDestroy()) return;
    if (value) {
        InternalEnable();
    } else {
        InternalDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && awoken && owner->ActiveInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    World* w = World::Current();
    if (!w) return {};
    // The enabled flag is not tested, so a disabled behaviour on an active object can still start
    // coroutines.
    if (!owner->ActiveInHierarchy() || IsPendingDestroy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner->name +
                     "' is inactive!");
        return {};
    }
    return w->Coroutines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (World* w = World::Current()) w->Coroutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (World* w = World::Current()) w->Coroutines().StopAll(this);
}

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
    if (World* w = World::Current()) w->AddInvoke(*this, std::move(fn), seconds, 0, false);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    if (World* w = World::Current()) w->AddInvoke(*this, std::move(fn), delay, repeatRate, true);
}

void Behaviour::CancelInvoke() {
    if (World* w = World::Current()) w->CancelInvokes(*this);
}

}  // namespace engine
