/*
 * Implements the base that the template's components and the SDK parts share: the static singleton
 * references, callbacks run as coroutines, test-build logging, and helpers for transforms and
 * child objects. Of the references only QVMANAGER is filled here, by whichever component wakes
 * first with the hub present. Derived classes that override Awake, OnApplicationQuit or OnDestroy
 * need to call the base version for the hub look-up and the quitting hook to work.
 */
#include "publisher/qv_behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "publisher/device_info.h"
#include "publisher/qv_manager.h"

engine::Ref<Game> QVBehaviour::GAME;
engine::Ref<DataManager> QVBehaviour::DATAMANAGER;
engine::Ref<ResourcesManager> QVBehaviour::RESOURCESMANAGER;
engine::Ref<QVManager> QVBehaviour::QVMANAGER;
engine::Ref<Player> QVBehaviour::PLAYER;
engine::Ref<Cam> QVBehaviour::CAM;

namespace {

constexpr float REFERENCE_WIDTH = 1248;
constexpr float REFERENCE_HEIGHT = 2688;

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's lambda could dangle after the first wait.
engine::Coroutine WaitThenCall(float delay, std::function<void()> lambda, bool unscaled) {
    if (unscaled) {
        co_await engine::WaitForSecondsRealtime{delay};
    } else {
        co_await engine::WaitForSeconds{delay};
    }
    lambda();
}

// A delay of 2 and a repeatRate of 5 call lambda at about 2, 7 and 12 seconds. Each wait starts
// after lambda has returned, and the loop has no end of its own.
engine::Coroutine WaitThenRepeat(float delay, float repeatRate, std::function<void()> lambda, bool unscaled) {
    if (unscaled) {
        co_await engine::WaitForSecondsRealtime{delay};
    } else {
        co_await engine::WaitForSeconds{delay};
    }
    for (;;) {
        lambda();
        if (unscaled) {
            co_await engine::WaitForSecondsRealtime{repeatRate};
        } else {
            co_await engine::WaitForSeconds{repeatRate};
        }
    }
}

}  // namespace

void QVBehaviour::Awake() {
    // Assigned only while empty, so if the hub is not there yet, the next component to wake tries
    // again.
    if (!QVMANAGER) QVMANAGER = QVManager::instance;
}

void QVBehaviour::OnApplicationQuit() {
    isQuitting = true;
}

// Relies on OnApplicationQuit having reached this object first. The flag belongs to each object,
// so one that missed the call still runs OnDestroyNotQuitting during shutdown.
void QVBehaviour::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

bool QVBehaviour::IsInit() const {
    return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM;
}

engine::CoroutineHandle QVBehaviour::InvokeCallback(float delay, std::function<void()> lambda,
                                                    bool unscaleTIme) {
    return StartCoroutine(WaitThenCall(delay, std::move(lambda), unscaleTIme));
}

engine::CoroutineHandle QVBehaviour::InvokeCallbackRepeating(float delay, float repeatRate,
                                                             std::function<void()> lambda, bool unscaleTIme) {
    return StartCoroutine(WaitThenRepeat(delay, repeatRate, std::move(lambda), unscaleTIme));
}

float QVBehaviour::ScreenScaleW() {
    // A screen 624 wide gives 0.5.
    return static_cast<float>(DeviceInfo::Current().screenWidth) / REFERENCE_WIDTH;
}

float QVBehaviour::ScreenScaleH() {
    return static_cast<float>(DeviceInfo::Current().screenHeight) / REFERENCE_HEIGHT;
}

void QVBehaviour::DebugLog(std::string_view message) {
    if (DeviceInfo::Current().testBuild) engine::Log::Info(message);
}

void QVBehaviour::DebugLog(std::string_view message, const engine::Object& context) {
    if (DeviceInfo::Current().testBuild) engine::Log::Info(std::string(message) + " (" + context.name + ")");
}

void QVBehaviour::DebugLogWarning(std::string_view message) {
    if (DeviceInfo::Current().testBuild) engine::Log::Warning(message);
}

void QVBehaviour::DebugLogError(std::string_view message) {
    if (DeviceInfo::Current().testBuild) engine::Log::Error(message);
}

// ---- extensions -------------------------------------------------------------

engine::Transform& QVTransformExtensions::ResetLocalTransform(engine::Transform& transform) {
    transform.SetLocalPosition({0, 0, 0});
    // The scalar part comes first, so this is the identity, no rotation.
    transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    transform.SetLocalScale({1, 1, 1});
    return transform;
}

engine::Transform& QVTransformExtensions::ResetWorldTransform(engine::Transform& transform) {
    transform.SetPosition({0, 0, 0});
    transform.SetRotation(engine::Quaternion(1, 0, 0, 0));
    // Scale is reset relative to the parent, unlike position and rotation: under a parent scaled
    // by 2 the object still appears at double size.
    transform.SetLocalScale({1, 1, 1});
    return transform;
}

engine::GameObject& QvGameObjectExtensions::AddGameObject(engine::GameObject& parent, std::string n) {
    engine::GameObject& child =
        engine::World::Current()->CreateGameObject(std::move(n), nullptr, parent.scene());
    // The child is created in the parent's scene without a parent and attached afterwards; true
    // keeps its world placement, so its local values absorb the parent's transform.
    child.transform().SetParent(&parent.transform(), true);
    return child;
}

std::string QvGameObjectExtensions::TypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it is released with std::free rather than
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the mangled name is used as it is, so the result is still a usable
    // label.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // "N4game5EnemyE" is demangled to "game::Enemy" and cut to "Enemy".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
