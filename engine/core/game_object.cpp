/*
 * Keeps an object's components, scene and active state in step with the transform tree and the
 * current World. SetActive and OnParentChanged work out whether the parent is active and pass that
 * to RefreshActive, which caches the result, notifies the World and walks down the children. The
 * static finders scan the World's object list and find nothing when there is no current World.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name_) : Object(std::move(name_)) {
    // The Transform bypasses Attach: it is marked awoken by hand, isn't registered with the World
    // here and doesn't count in componentsAdded. It must stay at index 0, because the destructor
    // keeps that component until last.
    auto t = std::make_unique<Transform>();
    transformComponent = t.get();
    t->owner = this;
    t->name = name;
    t->awoken = true;
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, newest first, while their object is still whole.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and name are set before RegisterComponent, so the World receives a component already
    // tied to its object. Without a current World it is just stored.
    c.owner = this;
    c.name = name;
    components.push_back(std::move(component));
    ++componentsAdded;
    if (World* w = World::Current()) w->RegisterComponent(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Transform* p = transformComponent->GetParent();
    // A root counts as having an active parent. Under an inactive parent only activeSelf changes,
    // and the effect shows once the parent becomes active.
    RefreshActive(p ? p->gameObject().activeInHierarchy : true);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    Transform* p = transformComponent->GetParent();
    // The scene moves first, so callbacks from RefreshActive already see the new one. An object
    // left without a parent keeps its scene.
    if (p && p->gameObject().ownerScene != ownerScene) SetSceneRecursive(p->gameObject().ownerScene);
    bool parentActive = p ? p->gameObject().activeInHierarchy : true;
    if ((parentActive && activeSelf) != wasActiveInHierarchy) RefreshActive(parentActive);
}

void GameObject::SetSceneRecursive(Scene* s) {
    ownerScene = s;
    for (Transform* child : transformComponent->Children()) child->gameObject().SetSceneRecursive(s);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf;
    // Stopping here also spares the subtree, whose state depends only on this value and its own
    // flags.
    if (now == activeInHierarchy) return;
    // Set before the callbacks, so they read the new state.
    activeInHierarchy = now;
    World* w = World::Current();
    // Index loops: a callback may add components or children.
    if (now) {
        for (size_t i = 0; i < components.size(); ++i) {
            if (w && !components[i]->IsPendingDestroy()) w->ActivateComponent(*components[i]);
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i) {
            // Unlike activation, this includes components pending destruction.
            if (w) w->DeactivateComponent(*components[i]);
        }
    }
    auto& kids = transformComponent->children;
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().RefreshActive(now);
}

// Returns the first exact match in the World's order, skipping inactive objects and those pending
// destruction.
GameObject* GameObject::Find(std::string_view n) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (const auto& go : w->Objects()) {
        if (!go->IsPendingDestroy() && go->activeInHierarchy && go->name == n) return go.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (const auto& go : w->Objects()) {
        if (!go->IsPendingDestroy() && go->activeInHierarchy && go->tag == t) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World* w = World::Current();
    if (!w) return out;
    for (const auto& go : w->Objects()) {
        if (!go->IsPendingDestroy() && go->activeInHierarchy && go->tag == t) out.push_back(go.get());
    }
    return out;
}

// These read through owner, which is set only after the component is constructed, so a component's
// constructor can't call them.
Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(std::string_view t) const { return owner->tag == t; }

}  // namespace engine
