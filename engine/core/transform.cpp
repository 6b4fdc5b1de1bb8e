#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void Transform::MarkDirty() {
    ++changeCount;
    positionReady = false;
    // A dirty transform's subtree is dirty already (a child is only cleaned after
    // its parent), and no reader has taken its world pose since: each child's
    // change counter moved when it became dirty and tells of this change too.
    if (dirty) return;
    dirty = true;
    for (Transform* c : children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(Matrix4x4(1.0f), localScale);
    if (parent) {
        parent->UpdateWorld();
        worldMatrix = parent->worldMatrix * local;
        worldRotation = parent->worldRotation * localRotation;
    } else {
        worldMatrix = local;
        worldRotation = localRotation;
    }
    dirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale = s;
    MarkDirty();
}

Vector3 Transform::GetPosition() const {
    if (!dirty || positionReady) return Vector3(worldMatrix[3]);
    if (!parent) {
        // A root's world position is its local one, without building the matrix:
        // a crowd reads its own place every step. Given as the matrix gives it:
        // its product turns a zero of either sign into +0, and a value that is
        // not finite spreads to every coordinate (those take the matrix's way).
        // Kept in the matrix's last column until the next change.
        const Vector3& p = localPosition;
        const Quaternion& q = localRotation;
        if (p.x * 0 + p.y * 0 + p.z * 0 + q.x * 0 + q.y * 0 + q.z * 0 + q.w * 0 == 0) {
            const Vector3 position = p + Vector3(0.0f);
            worldMatrix[3] = Vector4(position, 1.0f);
            positionReady = true;
            return position;
        }
    }
    UpdateWorld();
    return Vector3(worldMatrix[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent ? LocalPositionFor(p) : p);
}

Vector3 Transform::LocalPositionFor(const Vector3& p) const {
    Vector3 local = parent->InverseTransformPoint(p);
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(local[i])) local[i] = localPosition[i];
    }
    return local;
}

Quaternion Transform::GetRotation() const {
    if (!parent) return localRotation;
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent) {
        SetLocalRotation(glm::inverse(parent->GetRotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both from the parent's pose, which neither changes: one walk of the subtree.
    localPosition = parent ? LocalPositionFor(p) : p;
    localRotation = glm::normalize(parent ? glm::inverse(parent->GetRotation()) * q : q);
    MarkDirty();
}

Vector3 Transform::GetLossyScale() const {
    Vector3 s = localScale;
    for (Transform* t = parent; t; t = t->parent) s *= t->localScale;
    return s;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(GetPosition() + delta);
    } else {
        SetPosition(GetPosition() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = EulerDegrees(eulerDegrees);
    if (worldSpace) {
        SetRotation(r * GetRotation());
    } else {
        SetLocalRotation(localRotation * r);
    }
}

bool Transform::LookRotation(const Vector3& from, const Vector3& worldTarget, const Vector3& worldUp,
                             Quaternion& rotation) {
    Vector3 dir = worldTarget - from;
    if (glm::dot(dir, dir) < 1e-12f) return false;
    dir = glm::normalize(dir);
    Vector3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // quatLookAtLH looks down +Z, as the engine's forward.
    rotation = glm::quatLookAtLH(dir, up);
    return true;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Quaternion rotation;
    if (LookRotation(GetPosition(), worldTarget, worldUp, rotation)) SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return Vector3(worldMatrix * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    UpdateWorld();
    return Vector3(glm::inverse(worldMatrix) * Vector4(p, 1.0f));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix;
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (Transform* t = newParent; t; t = t->parent) {
        if (t == this) return;  // would make a cycle
    }
    // The world pose is built before the move, so that a callback of the change
    // of parent reads the pose the transform had, as it always has.
    UpdateWorld();
    Vector3 wp = GetPosition();
    Quaternion wr = GetRotation();
    Vector3 ws = GetLossyScale();
    bool wasActive = gameObject().ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    gameObject().OnParentChanged(wasActive);
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->GetLossyScale();
            localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                 ps.z != 0 ? ws.z / ps.z : ws.z);
            localRotation = glm::normalize(glm::inverse(parent->GetRotation()) * wr);
            MarkDirty();
            localPosition = LocalPositionFor(wp);
        } else {
            localScale = ws;
            localRotation = wr;
            localPosition = wp;
        }
    }
    MarkDirty();
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children) {
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto& s = parent->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& s = parent->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

}  // namespace engine
