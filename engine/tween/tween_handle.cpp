/*
 * Passes each handle operation on to the global TweenManager; a handle stores just a slot and a
 * generation, so it holds no pointer that could dangle.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_manager.h"

namespace engine {

TweenHandle::TweenHandle(const TweenBase* tween) {
    // A null tween leaves the default NO_SLOT, which TweenManager::Find turns down.
    if (!tween) return;
    slot = tween->slot;
    generation = tween->generation;
}

bool TweenHandle::IsActive() const {
    return TweenManager::Get().IsActive(*this);
}
bool TweenHandle::IsPlaying() const {
    return TweenManager::Get().IsPlaying(*this);
}
bool TweenHandle::Kill(bool complete) const {
    return TweenManager::Get().Kill(*this, complete);
}
bool TweenHandle::Complete() const {
    return TweenManager::Get().Complete(*this);
}
bool TweenHandle::Pause() const {
    return TweenManager::Get().Pause(*this);
}
bool TweenHandle::Play() const {
    return TweenManager::Get().Play(*this);
}
bool TweenHandle::Restart() const {
    return TweenManager::Get().Restart(*this);
}

}  // namespace engine
