#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A prefab: builds an object tree under a fresh root. Its components are
// awoken together after the build, as an instantiated prefab's are.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    bool IsSet() const { return static_cast<bool>(build); }
    explicit operator bool() const { return IsSet(); }
};

}  // namespace engine
