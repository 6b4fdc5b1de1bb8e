#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Bone {
    std::string name;
    int parent = -1;           // index of an earlier bone, -1 for the root
    Vector3 localPosition{0};  // offset from the parent in the bind pose (bind rotations are identity)
};

class Skeleton {
public:
    std::vector<Bone> bones;
    int AddBone(std::string name, int parent, Vector3 localPosition);
    int Find(std::string_view name) const;  // -1 if absent
    int Count() const { return static_cast<int>(bones.size()); }
    // Inverse of each bone's bind-pose world matrix: what a skinned mesh stores.
    std::vector<Matrix4x4> InverseBindPoses() const;
};

// A named clip: rotation keys per bone, an optional root offset track and
// named events at times in seconds. Sampling interpolates between keys; a
// looping clip wraps from its last key back to its first.
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = true;

    struct RotationKey {
        float time;
        Quaternion rotation;
    };
    struct PositionKey {
        float time;
        Vector3 offset;
    };
    struct Track {
        int bone;
        std::vector<RotationKey> keys;
    };
    struct EventMark {
        float time;
        std::string name;
    };

    std::vector<Track> tracks;
    std::vector<PositionKey> rootKeys;  // offset of bone 0 from its bind position
    std::vector<EventMark> events;

    // Keys must be added in time order per bone.
    void AddKey(int bone, float time, const Vector3& eulerDegrees);
    void AddRootKey(float time, const Vector3& offset);
    void AddEvent(float time, std::string eventName);

    // Local rotations of every bone (identity for bones without a track) and the root offset at a time.
    void Sample(float time, std::vector<Quaternion>& rotations, Vector3& rootOffset) const;
};

// A skeleton with the clips that drive it: what an Animator plays.
struct AnimationSet {
    std::shared_ptr<const Skeleton> skeleton;
    std::vector<AnimationClip> clips;
    const AnimationClip* Find(std::string_view clipName) const;
};

// Bone world matrices of a pose, then the skinning matrices (world x inverse bind).
void ComputeSkinMatrices(const Skeleton& skeleton, const std::vector<Quaternion>& rotations,
                         const Vector3& rootOffset, std::vector<Matrix4x4>& bindInverse,
                         std::vector<Matrix4x4>& world, std::vector<Matrix4x4>& skin);

}  // namespace engine
