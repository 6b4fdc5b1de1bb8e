/*
 * Samples the rope's particles into a list and keeps that list in step with the rope while it
 * serves as the shared path. StartSettingPoints needs the rope found by Init; it fixes the start
 * index and the number of points, and Update then only overwrites positions.
 */
#include "rope/rope_points.h"

#include "crowd/path_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/rope/rope.h"

void RopePoints::Init(std::function<void()> ropeDoneCallBack) {
    callback = std::move(ropeDoneCallBack);
    actor = GetComponent<engine::Rope>();
    startPole = engine::GameObject::FindWithTag("StartPole");
    PathManager::Init();
}

void RopePoints::StartSettingPoints() {
    if (!actor) return;
    path.clear();
    const int n = actor->ParticleCount();
    // Without a start pole the first particle's x is the limit, so sampling starts at particle 0.
    const float x0 = startPole ? startPole->transform().GetPosition().x : actor->PositionAt(0).x;
    for (int i = 0; i < n; ++i) {
        if (actor->PositionAt(i).x >= x0) {
            startIndex = i;
            break;
        }
    }
    for (int i = startIndex; i < n; i += interval)
        path.push_back(actor->PositionAt(i));
    settingPath = true;
    // Publishes the path before the callback, so whatever it starts finds the points in place.
    RewritePoints();
    if (callback) callback();
}

void RopePoints::RewritePoints() {
    if (!actor) return;
    const int n = actor->ParticleCount();
    size_t k = 0;
    for (int i = startIndex; i < n && k < path.size(); i += interval, ++k)
        path[k] = actor->PositionAt(i);
    PathManager::SetPath(path);
}

void RopePoints::Update() {
    if (settingPath) RewritePoints();
}

void RopePoints::OnDestroy() {
    // The shared path points into this list; it must not outlive it.
    if (PathManager::path == &path) PathManager::Clear();
}
