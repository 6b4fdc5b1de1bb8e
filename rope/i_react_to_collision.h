#pragma once

#include <string>

// Told the tag of whatever touched the object (through its contact relay).
class IReactToCollision {
public:
    virtual ~IReactToCollision() = default;
    virtual void ReactToCollision(const std::string& tag) = 0;
};
