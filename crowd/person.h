#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class PersonPathFollower;
class PersonTowerFollower;
class PersonMeshManager;
class PersonController;
class ColorScaling;

// The pool's record of one person's parts. The pool owns it for the whole run;
// everyone else holds references.
struct Person {
    engine::GameObject* gameObject = nullptr;
    PersonPathFollower* pPFollower = nullptr;
    PersonTowerFollower* pTFollower = nullptr;
    PersonMeshManager* pMManager = nullptr;
    PersonController* controller = nullptr;
    engine::Transform* transform = nullptr;
    engine::Transform* meshTransform = nullptr;
    ColorScaling* colorScaling = nullptr;
};

using SendPerson = std::function<void(Person*)>;
