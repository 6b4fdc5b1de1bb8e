#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/graphics/animation.h"
#include "engine/graphics/renderer.h"

namespace engine {

// Plays one clip of an AnimationSet at a time and keeps the resulting pose.
// Graphics advances every enabled animator after Update; Update(dt) may also
// be called by hand. Events of the clip are raised as the time passes them,
// once per loop.
class Animator : public Component {
public:
    bool enabled = true;
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }
    std::shared_ptr<const AnimationSet> controller;

    // Starts a clip by name from normalizedTime (0..1 of its length). An unknown
    // name is logged and keeps the current clip.
    bool Play(const std::string& stateName, float normalizedTime = 0);
    void SetSpeed(float s) { speed = s; }
    float GetSpeed() const { return speed; }
    void Update(float dt);

    const std::string& CurrentState() const;
    bool IsPlaying(std::string_view stateName) const;
    // Time over the clip length; grows past 1 as a looping clip repeats.
    float NormalizedTime() const;
    float Time() const { return time; }

    // Every event of the playing clip, with its name.
    Event<const std::string&> onAnimationEvent;
    // Calls fn for events of one name, until owner (if any) is destroyed.
    void AddEventHandler(const std::string& eventName, std::function<void()> fn,
                         const Object* owner = nullptr);

    // The current pose's skinning matrices (bind pose before any clip plays).
    const std::vector<Matrix4x4>& SkinMatrices();
    uint32_t PoseVersion() const { return poseVersion; }

    static const std::vector<Animator*>& All();

protected:
    void InternalAwake() override;
    void InternalDestroy() override;

private:
    void RaiseEvents(float from, float to);
    void UpdatePose();

    const AnimationClip* clip = nullptr;
    float time = 0;
    float speed = 1;
    bool poseDirty = true;
    uint32_t poseVersion = 1;
    std::vector<Quaternion> rotations;
    std::vector<Matrix4x4> bindInverse, world, skin;
    struct Handler {
        std::string name;
        Event<> event;
    };
    std::vector<std::unique_ptr<Handler>> handlers;
};

// Skins a mesh by the matrices of a pose (CPU skinning) into out; out keeps its
// capacity, so baking every frame allocates nothing once it has its size.
void SkinMesh(const Mesh& source, const std::vector<Matrix4x4>& skin, Mesh& out);

// Draws a skinned mesh in the pose of the Animator on its object (or a parent).
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    // The current pose as a static mesh (the bind pose without an animator).
    void BakeMesh(Mesh& out);
    Animator* GetAnimator();

    void Collect(RenderQueue& queue) override;

private:
    Ref<Animator> animator;
    Mesh baked{"baked"};
    uint32_t bakedVersion = 0;
    const Mesh* bakedFrom = nullptr;
};

}  // namespace engine
