#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/cached_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace engine {

// An engine subsystem (physics, input, rendering, tweens, storage) that the
// loop calls at fixed points of every frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                                           // input poll
    virtual void FixedStep(float /*dt*/) {}                                // after FixedUpdate
    virtual void AfterUpdate(float /*scaledDt*/, float /*unscaledDt*/) {}  // tweens
    virtual void Render() {}
    virtual void EndFrame() {}  // after destroys and loads
    virtual void OnComponentDestroyed(Component& /*component*/) {}
};

// Owns every object, scene and system of one run and steps the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current; }

    // Real time source; the world does not own it. Null means a virtual clock
    // that advances by each frame's real delta.
    void SetClock(const Clock* clock);

    // One frame of realDeltaSeconds of real time.
    void StepFrame(double realDeltaSeconds);
    void SetMaxFixedStepsPerFrame(int n) { maxFixedStepsPerFrame = n > 0 ? n : 1; }
    int FixedStepsLastFrame() const { return fixedStepsLastFrame; }
    bool InFrame() const { return inFrame; }

    // Systems, called in the order added.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
    void Destroy(Object* object, float delaySeconds = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject& object);

    // Objects created inside a build scope are awoken together when it closes,
    // after their fields were set, as a loaded scene's objects are.
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects) {
            if (go->IsPendingDestroy() || (!includeInactive && !go->ActiveInHierarchy())) continue;
            for (const auto& c : go->Components()) {
                if (c->IsPendingDestroy()) continue;
                if (auto* t = CachedCast<T>(c.get())) {
                    if (!includeInactive && !IsComponentActive(c.get())) continue;
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects) {
            if (go->IsPendingDestroy() || (!includeInactive && !go->ActiveInHierarchy())) continue;
            for (const auto& c : go->Components()) {
                if (c->IsPendingDestroy()) continue;
                if (auto* t = CachedCast<T>(c.get())) {
                    if (!includeInactive && !IsComponentActive(c.get())) continue;
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // Scenes.
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const;
    int RegisteredSceneCount() const { return static_cast<int>(builders.size()); }
    std::string SceneNameByBuildIndex(int buildIndex) const;
    void LoadScene(const std::string& name, LoadSceneMode mode);
    void LoadScene(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene* ActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* SceneByName(const std::string& name) const;
    Scene* SceneByBuildIndex(int buildIndex) const;
    int LoadedSceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* SceneAt(int index) const;
    Scene& PersistentScene() { return *persistentScene; }

    // Application messages.
    void SendApplicationPause(bool paused);
    void Quit();  // raises OnApplicationQuit once
    bool IsQuitting() const { return quitting; }

    CoroutineScheduler& Coroutines() { return coroutines; }
    void AddInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeatRate, bool repeating);
    void CancelInvokes(const Behaviour& owner);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
        int64_t requestFrame;
        bool unload = false;
    };
    struct InvokeRecord {
        Behaviour* owner;
        uint32_t ownerSlot, ownerGeneration;
        std::function<void()> fn;
        double due;
        float repeatRate;
        bool repeating;
        bool cancelled;
    };
    struct DelayedDestroy {
        Object* object;
        uint32_t slot, generation;
        double due;
    };
    struct BuilderEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    static bool IsComponentActive(const Component* c);

    // Called by GameObject / Behaviour.
    void RegisterComponent(Component& c);
    void ActivateComponent(Component& c);    // awake if needed, then enable
    void DeactivateComponent(Component& c);  // disable
    void QueueStart(Behaviour& b);

    // Lists of the enabled behaviours per frame callback, in creation order, so
    // the loops visit only those and not every behaviour of the world.
    struct CallbackEntry {
        uint64_t order;
        Behaviour* behaviour;  // null: left the list during a loop (a hole until the next one)
    };
    struct CallbackList {
        std::vector<CallbackEntry> entries;  // by order
        std::vector<CallbackEntry> added;    // joined outside a loop, merged in before the next
        std::vector<CallbackEntry> scratch;
        uint64_t version = 0;  // bumped when entries move
        bool iterating = false;
        bool holes = false;
        bool addedHoles = false;
    };
    void ListCallbacks(Behaviour& b);
    void UnlistCallbacks(Behaviour& b);
    void UnlistCallback(Behaviour& b, int callback);
    void PrepareCallbackList(CallbackList& list);
    template <typename Call>
    void RunCallbackList(int callback, Call&& call);

    void RunFixedStep(float dt);
    void FlushStarts();
    void RunInvokes();
    void ProcessDestroys();
    void ProcessSceneLoads(bool immediateOnly);
    void DoLoad(const PendingLoad& load);
    void DoUnload(Scene& scene);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void MarkPendingDestroy(GameObject& go);
    void RemoveDeadObjects();
    const BuilderEntry* FindBuilder(const std::string& name) const;
    const BuilderEntry* FindBuilder(int buildIndex) const;

    static World* current;
    World* previous = nullptr;

    const Clock* clock = nullptr;
    VirtualClock virtualClock;
    double lastClockTime = 0;
    double fixedAccumulator = 0;
    int maxFixedStepsPerFrame = 16;
    int fixedStepsLastFrame = 0;
    bool inFrame = false;
    bool quitting = false;
    int buildDepth = 0;

    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;  // update order: creation order
    CallbackList callbackLists[3];       // by Behaviour::Callback
    uint64_t nextCreationOrder = 1;
    bool behavioursDirty = false;  // null entries to compact
    std::vector<Behaviour*> pendingStarts;
    std::vector<Behaviour*> startScratch;
    std::vector<Ref<Component>> pendingAwake;
    size_t awakeCursor = 0;  // the next of pendingAwake to wake
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> destroyBatch;     // ProcessDestroys' spare list
    std::vector<GameObject*> destroySubtree;   // DestroyNow's, nested calls on top
    std::vector<DelayedDestroy> delayedDestroys;
    bool objectsDirty = false;

    std::vector<BuilderEntry> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order; [0] is the persistent scene
    Scene* persistentScene = nullptr;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;
    int nextSceneHandle = 1;
    std::vector<PendingLoad> pendingLoads;

    CoroutineScheduler coroutines;
    std::deque<InvokeRecord> invokes;  // deque: a callback may add invokes while one runs
};

// Script-style free functions on the current world.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
void Destroy(Object* object, float delaySeconds = 0);
inline void Destroy(Object& object, float delaySeconds = 0) {
    Destroy(&object, delaySeconds);
}
void DontDestroyOnLoad(GameObject& object);
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current() ? World::Current()->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current() ? World::Current()->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

// Opens a build scope for the lifetime of the guard.
class BuildScope {
public:
    BuildScope() { World::Current()->BeginBuild(); }
    ~BuildScope() { World::Current()->EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
