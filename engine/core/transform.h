#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Position, rotation and scale in a parent/child hierarchy. World values are
// cached and recomputed only after this transform or a parent changed.
class Transform : public Component {
public:
    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 GetLocalEulerAngles() const { return ToEulerDegrees(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const { return ToEulerDegrees(GetRotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return GetRotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return GetRotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return GetRotation() * Vector3(0, 1, 0); }

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    // The world rotation that LookAt would give a transform standing at `from`;
    // false (and no rotation) when the target is where it stands.
    static bool LookRotation(const Vector3& from, const Vector3& worldTarget, const Vector3& worldUp,
                             Quaternion& rotation);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return GetRotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(GetRotation()) * d; }
    const Matrix4x4& LocalToWorldMatrix() const;

    Transform* GetParent() const { return parent; }
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& GetRoot();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // A direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Bumped whenever the world placement may have changed; physics uses it to notice teleports.
    uint32_t ChangeCount() const { return changeCount; }

private:
    // The local position that puts this transform at world point p. Under a
    // parent scaled to zero on some axis the answer is not defined there, and
    // those coordinates keep their current value instead of becoming NaN.
    Vector3 LocalPositionFor(const Vector3& p) const;

    friend class GameObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable Matrix4x4 worldMatrix{1.0f};
    mutable Quaternion worldRotation{1, 0, 0, 0};
    mutable bool dirty = true;
    // A dirty root whose world position is already in worldMatrix[3].
    mutable bool positionReady = false;
    uint32_t changeCount = 0;
};

}  // namespace engine
