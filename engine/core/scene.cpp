/*
 * Passes scene calls on to whichever world is current at that moment, so a world must be current
 * before any of them is made. Only the two events are stored here, and they belong to the whole
 * program rather than to one world. Scene pointers and load operations come back just as the world
 * returns them.
 */
#include "engine/core/scene.h"

#include "engine/core/world.h"

namespace engine {

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;

// Passing this puts the object in this scene even while another one is active.
GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    return World::Current()->CreateGameObject(std::move(objectName), parent, this);
}

// Walks all the world's objects on each call, so the cost grows with the world, not the scene. The
// pointers own nothing; hold a Ref to keep one across frames.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : World::Current()->Objects()) {
        // An object marked for destruction stays around until the end of the frame, so it has to
        // be skipped here.
        if (go->scene() == this && !go->transform().GetParent() && !go->IsPendingDestroy()) out.push_back(go.get());
    }
    return out;
}

void SceneManager::Register(const std::string& name, int buildIndex, SceneBuilder builder) {
    World::Current()->RegisterScene(name, buildIndex, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return World::Current()->IsSceneRegistered(name); }
int SceneManager::SceneCountInBuildSettings() { return World::Current()->RegisteredSceneCount(); }
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { World::Current()->LoadScene(name, mode); }
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { World::Current()->LoadScene(buildIndex, mode); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Current()->LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    World* w = World::Current();
    // The index becomes a name first, so both overloads load by name.
    return w->LoadSceneAsync(w->SceneNameByBuildIndex(buildIndex), mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return World::Current()->UnloadSceneAsync(name);
}
Scene* SceneManager::GetActiveScene() { return World::Current()->ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return World::Current()->SetActiveScene(scene); }
Scene* SceneManager::GetSceneByName(const std::string& name) { return World::Current()->SceneByName(name); }
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) { return World::Current()->SceneByBuildIndex(buildIndex); }
int SceneManager::SceneCount() { return World::Current()->LoadedSceneCount(); }
Scene* SceneManager::GetSceneAt(int index) { return World::Current()->SceneAt(index); }

}  // namespace engine
