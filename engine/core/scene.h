#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// One loaded scene: the objects its builder made (and objects created while it
// is the active scene).
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name(std::move(name)), buildIndex(buildIndex), handle(handle) {}

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    int Handle() const { return handle; }
    bool IsLoaded() const { return loaded; }
    bool IsPersistent() const { return buildIndex == PERSISTENT_BUILD_INDEX; }

    // Creates an object in this scene (a child of parent when given).
    GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;

    static constexpr int PERSISTENT_BUILD_INDEX = -2;

private:
    friend class World;
    std::string name;
    int buildIndex;
    int handle;
    bool loaded = false;
};

// Progress of an asynchronous scene load; done in a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Scene* scene = nullptr;
    Event<AsyncOperation&> completed;
};

// The scene functions game code calls; they act on the current world.
class SceneManager {
public:
    static void Register(const std::string& name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static int SceneCountInBuildSettings();

    // Loads at the end of this frame (or at once when no frame is running).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads in a later frame; watch isDone.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int SceneCount();
    static Scene* GetSceneAt(int index);

    // Raised after a scene's objects were awoken.
    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&> sceneUnloaded;
};

}  // namespace engine
