/*
 * Builds skeletons and keyframe clips and turns a clip at a given time into skinning matrices.
 * Sample finds the two keys around the time for each track and blends them into local rotations
 * and a root offset. ComputeSkinMatrices then chains those rotations down the bone hierarchy. Both
 * passes over the bones run once in index order, so a parent must have a lower index than its
 * children.
 */
#include "engine/graphics/animation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

int Skeleton::AddBone(std::string n, int parent, Vector3 localPosition) {
    // The returned index is what child bones pass as their parent.
    bones.push_back({std::move(n), parent, localPosition});
    return static_cast<int>(bones.size() - 1);
}

int Skeleton::Find(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Matrix4x4> Skeleton::InverseBindPoses() const {
    std::vector<Vector3> world(bones.size());
    std::vector<Matrix4x4> out(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        int p = bones[i].parent;
        // Bind rotations are identity, so world positions are plain sums and the inverse is just
        // the opposite translation. A bone 0.5 above a parent at height 1 lies at 1.5, and its
        // inverse moves points down by 1.5.
        world[i] = (p >= 0 ? world[p] : Vector3(0)) + bones[i].localPosition;
        out[i] = glm::translate(Matrix4x4(1.0f), -world[i]);
    }
    return out;
}

void AnimationClip::AddKey(int bone, float time, const Vector3& eulerDegrees) {
    Track* track = nullptr;
    for (auto& t : tracks) {
        if (t.bone == bone) track = &t;
    }
    // The track is created with the bone's first key, so bones that are never keyed have none and
    // stay at identity in Sample.
    if (!track) {
        tracks.push_back({bone, {}});
        track = &tracks.back();
    }
    track->keys.push_back({time, EulerDegrees(eulerDegrees)});
}

void AnimationClip::AddRootKey(float time, const Vector3& offset) {
    rootKeys.push_back({time, offset});
}

void AnimationClip::AddEvent(float time, std::string eventName) {
    events.push_back({time, std::move(eventName)});
    std::sort(events.begin(), events.end(),
              [](const EventMark& a, const EventMark& b) { return a.time < b.time; });
}

namespace {

// The pair of keys around t and the blend between them; wraps for looping clips.
template <typename Key>
void Bracket(const std::vector<Key>& keys, float t, float length, bool loop, size_t& a, size_t& b, float& f) {
    // Needs at least one key, in time order; callers skip empty lists. The result blends from key
    // a to key b by f.
    const size_t n = keys.size();
    if (n == 1 || t <= keys.front().time) {
        if (loop && n > 1 && t < keys.front().time) {
            a = n - 1;
            b = 0;
            // The gap across the loop seam runs from the last key to the first key of the next
            // round. With length 2 and keys at 0.5 and 1.5 the gap is 1, so t = 0.25 gives f =
            // 0.75 and t = 1.75 gives f = 0.25.
            float span = keys.front().time + length - keys.back().time;
            f = span > 0 ? (t + length - keys.back().time) / span : 0;
            return;
        }
        a = b = 0;
        f = 0;
        return;
    }
    if (t >= keys.back().time) {
        a = n - 1;
        if (loop) {
            b = 0;
            float span = keys.front().time + length - keys.back().time;
            f = span > 0 ? (t - keys.back().time) / span : 0;
        } else {
            b = a;
            f = 0;
        }
        return;
    }
    size_t i = 1;
    while (i < n && keys[i].time < t)
        ++i;
    a = i - 1;
    b = i;
    // Two keys at the same time leave no span; f is then 0, which avoids a division by zero.
    float span = keys[b].time - keys[a].time;
    f = span > 0 ? (t - keys[a].time) / span : 0;
}

}  // namespace

void AnimationClip::Sample(float time, std::vector<Quaternion>& rotations, Vector3& rootOffset) const {
    float t = time;
    // A looping clip of length 2 sampled at 5 reads time 1, while a clip that does not loop holds
    // its last pose. Negative times read as 0.
    if (length > 0) t = loop ? std::fmod(std::max(time, 0.0f), length) : std::clamp(time, 0.0f, length);
    for (auto& r : rotations)
        r = Quaternion(1, 0, 0, 0);
    for (const auto& track : tracks) {
        // The caller's vector size sets how many bones are posed; tracks for bones outside it are
        // ignored.
        if (track.keys.empty() || track.bone < 0 || track.bone >= static_cast<int>(rotations.size()))
            continue;
        size_t a, b;
        float f;
        Bracket(track.keys, t, length, loop, a, b, f);
        rotations[track.bone] = glm::slerp(track.keys[a].rotation, track.keys[b].rotation, f);
    }
    rootOffset = Vector3(0);
    if (!rootKeys.empty()) {
        size_t a, b;
        float f;
        Bracket(rootKeys, t, length, loop, a, b, f);
        rootOffset = glm::mix(rootKeys[a].offset, rootKeys[b].offset, f);
    }
}

const AnimationClip* AnimationSet::Find(std::string_view n) const {
    for (const auto& c : clips) {
        if (c.name == n) return &c;
    }
    return nullptr;
}

void ComputeSkinMatrices(const Skeleton& skeleton, const std::vector<Quaternion>& rotations,
                         const Vector3& rootOffset, std::vector<Matrix4x4>& bindInverse,
                         std::vector<Matrix4x4>& world, std::vector<Matrix4x4>& skin) {
    const size_t n = skeleton.bones.size();
    if (bindInverse.size() != n) bindInverse = skeleton.InverseBindPoses();
    world.resize(n);
    skin.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Bone& bone = skeleton.bones[i];
        // The root offset moves bone 0 only; its descendants follow through their parent's world
        // matrix.
        Vector3 pos = bone.localPosition + (i == 0 ? rootOffset : Vector3(0));
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), pos) *
                          glm::mat4_cast(i < rotations.size() ? rotations[i] : Quaternion(1, 0, 0, 0));
        world[i] = bone.parent >= 0 ? world[bone.parent] * local : local;
        // The inverse bind takes a vertex into the bone's space and the world matrix puts it back
        // posed. In the bind pose the two cancel out and the vertex stays put.
        skin[i] = world[i] * bindInverse[i];
    }
}

}  // namespace engine
