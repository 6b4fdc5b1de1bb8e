#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// An axis-aligned box in world space (min and max corners).
struct Aabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    void Expand(float amount) {
        min -= Vector3(amount);
        max += Vector3(amount);
    }
    void Encapsulate(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
};

enum class ForceMode : uint8_t {
    Force,           // mass-dependent, over the step
    Acceleration,    // mass-independent, over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Bit flags; frozen axes are world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Which sides of a character controller touched something during its last Move.
enum CollisionFlags : uint32_t {
    COLLISION_NONE = 0,
    COLLISION_SIDES = 1,
    COLLISION_ABOVE = 2,
    COLLISION_BELOW = 4,
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    Transform* transform() const;
};

// What a collision callback receives: the other party and the contact, seen from
// the receiver. `normal` points from the other collider toward the receiver;
// `relativeVelocity` is the other's velocity minus the receiver's.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    Vector3 relativeVelocity{0, 0, 0};

    Transform* transform() const;
};

// Layer masks are plain ints: bit n set means layer n is included.
namespace LayerMask {
inline constexpr int ALL_LAYERS = ~0;
inline constexpr int IGNORE_RAYCAST_LAYER = 2;
inline constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
inline constexpr int Of(int layer) {
    return layer >= 0 && layer < 32 ? (1 << layer) : 0;
}
inline constexpr bool Contains(int mask, int layer) {
    return (mask & Of(layer)) != 0;
}

// Named layers. 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"
// are named from the start; content names the others.
void SetLayerName(int layer, std::string_view name);
std::string LayerToName(int layer);
int NameToLayer(std::string_view name);  // -1 when unknown
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

}  // namespace engine
