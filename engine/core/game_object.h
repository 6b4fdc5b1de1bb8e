#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A named node in a scene: an active flag, a tag, a layer, one Transform and
// any number of components, which it owns.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transformComponent; }
    Scene* scene() const { return ownerScene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component. Outside a scene build or an Instantiate the component is
    // awoken (and enabled) at once, like a component added by a running script.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->IsPendingDestroy()) continue;
            if constexpr (KindWithBit<T>) {
                if (c->HasKind(T::COMPONENT_KIND)) return static_cast<T*>(c.get());
            } else if (auto* t = CachedCast<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (c->IsPendingDestroy()) continue;
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        }
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transformComponent->Children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transformComponent; t; t = t->GetParent()) {
            GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy) continue;
            if (T* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Bumped by every component added; with the list's size it tells whether the
    // list is the one seen before (a component leaving only shortens it).
    uint32_t ComponentsAdded() const { return componentsAdded; }

    // Finds the first active object with this name / tag in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : transformComponent->Children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* s);

    std::vector<std::unique_ptr<Component>> components;
    Transform* transformComponent = nullptr;
    uint32_t componentsAdded = 0;
    Scene* ownerScene = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool dead = false;  // destroyed; freed when the world sweeps
};

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
