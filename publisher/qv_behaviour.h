#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class Game;
class DataManager;
class ResourcesManager;
class QVManager;
class Player;
class Cam;

// Base of the template's components and of the SDK parts built on the
// template: shared look-ups of the template singletons and the SDK hub, a
// destruction hook that knows about quitting, delayed callbacks on either
// clock, and logging that stays silent outside test builds.
class QVBehaviour : public engine::Behaviour {
public:
    static engine::Ref<Game> GAME;
    static engine::Ref<DataManager> DATAMANAGER;
    static engine::Ref<ResourcesManager> RESOURCESMANAGER;
    static engine::Ref<QVManager> QVMANAGER;
    static engine::Ref<Player> PLAYER;
    static engine::Ref<Cam> CAM;

    Game* game() const { return GAME.Get(); }
    DataManager* dataManager() const { return DATAMANAGER.Get(); }
    ResourcesManager* resourcesManager() const { return RESOURCESMANAGER.Get(); }
    QVManager* qvManager() const { return QVMANAGER.Get(); }
    Player* player() const { return PLAYER.Get(); }
    Cam* cam() const { return CAM.Get(); }

    // Calls lambda once after delay seconds: real time when unscaleTIme is set,
    // otherwise game time (which stands still while a full-screen ad shows).
    engine::CoroutineHandle InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme);
    // Waits delay, then calls lambda every repeatRate until stopped through the handle.
    engine::CoroutineHandle InvokeCallbackRepeating(float delay, float repeatRate,
                                                    std::function<void()> lambda, bool unscaleTIme);

    // Screen size relative to the 1248 x 2688 reference screen.
    static float ScreenScaleW();
    static float ScreenScaleH();

    // Written only in test builds.
    static void DebugLog(std::string_view message);
    static void DebugLog(std::string_view message, const engine::Object& context);
    static void DebugLogWarning(std::string_view message);
    static void DebugLogError(std::string_view message);

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

protected:
    bool isQuitting = false;

private:
    bool IsInit() const;
};

struct QVTransformExtensions {
    static engine::Transform& ResetLocalTransform(engine::Transform& transform);
    static engine::Transform& ResetWorldTransform(engine::Transform& transform);
};

struct QvGameObjectExtensions {
    // A new empty child of parent that keeps its world placement.
    static engine::GameObject& AddGameObject(engine::GameObject& parent, std::string n);

    // A new child carrying a new T; an empty name means the type's own name.
    template <typename T>
    static T& AddGameObject(engine::GameObject& parent, std::string n = "") {
        if (n.empty()) n = TypeName(typeid(T).name());
        return AddGameObject(parent, std::move(n)).template AddComponent<T>();
    }

    // The unqualified class name of a mangled type name.
    static std::string TypeName(const char* mangled);
};

// The envelope of a JSON object whose only key is "data".
template <typename T>
struct ObjectJson {
    T data;
};
