/*
 * Advances a clip's time, raises the events it passes and keeps the skinning matrices that deform
 * meshes on the CPU. Play and Update only move the time and mark the pose dirty; the matrices are
 * computed when SkinMatrices is next called. Each recomputation raises the pose version, which
 * SkinnedMeshRenderer compares with the version it last baked to decide whether to skin its mesh
 * again before queueing it.
 */
#include "engine/graphics/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::vector<Animator*>& Animators() {
    // Never destroyed: objects that die during static destruction still unregister safely.
    static auto* list = new std::vector<Animator*>();
    return *list;
}
const std::string EMPTY;
}  // namespace

const std::vector<Animator*>& Animator::All() {
    return Animators();
}

// Pairs with InternalDestroy, which must take the pointer out again so that All() never lists a
// dead animator.
void Animator::InternalAwake() {
    Animators().push_back(this);
}
void Animator::InternalDestroy() {
    std::erase(Animators(), this);
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimationClip* c = controller ? controller->Find(stateName) : nullptr;
    if (!c) {
        Log::Warning("Animator on " + gameObject().name + ": no state named " + stateName);
        return false;
    }
    // Points into the controller's clip list, so that set has to stay alive and its list unchanged
    // while the clip plays.
    clip = c;
    time = normalizedTime * c->length;
    poseDirty = true;
    return true;
}

const std::string& Animator::CurrentState() const {
    return clip ? clip->name : EMPTY;
}
bool Animator::IsPlaying(std::string_view n) const {
    return clip && clip->name == n;
}
float Animator::NormalizedTime() const {
    return clip && clip->length > 0 ? time / clip->length : 0;
}

void Animator::AddEventHandler(const std::string& eventName, std::function<void()> fn, const Object* owner) {
    for (auto& h : handlers) {
        if (h->name == eventName) {
            h->event.Add(std::move(fn), owner);
            return;
        }
    }
    // Handlers are held by pointer, so one that is being invoked keeps its address when a callback
    // adds another and the vector grows.
    handlers.push_back(std::make_unique<Handler>());
    handlers.back()->name = eventName;
    handlers.back()->event.Add(std::move(fn), owner);
}

void Animator::Update(float dt) {
    if (!clip || dt == 0 || speed == 0) return;
    float from = time;
    time += dt * speed;
    // A looping clip's time is left to grow, since Sample wraps it and RaiseEvents needs to see
    // the loops passed.
    if (!clip->loop) time = std::clamp(time, 0.0f, clip->length);
    poseDirty = true;
    // Playing backwards raises no events. Neither does a finished clip held at its end, as its
    // time no longer moves.
    if (time > from) RaiseEvents(from, time);
}

// Raises each event whose time lies in (from, to], counting every loop passed.
void Animator::RaiseEvents(float from, float to) {
    const AnimationClip* c = clip;
    if (c->events.empty() || c->length <= 0) return;
    const float len = c->length;
    // Start of the loop that contains from. With length 2, an event at 0.5 and a step from 1.9 to
    // 2.6, the first round tests 0.5 and skips it; the second tests 2.5 and raises it.
    float loopStart = c->loop ? std::floor(from / len) * len : 0;
    // A huge step is not worth more than a few loops of events.
    for (int guard = 0; guard < 8 && loopStart <= to; ++guard, loopStart += len) {
        for (const auto& e : c->events) {
            float at = loopStart + e.time;
            if (at > from && at <= to) {
                onAnimationEvent.Invoke(e.name);
                for (size_t i = 0; i < handlers.size(); ++i) {
                    if (handlers[i]->name == e.name) handlers[i]->event.Invoke();
                }
                // A handler may have switched the clip: stop raising the old one's events.
                if (clip != c) return;
            }
        }
        if (!c->loop) break;
    }
}

void Animator::UpdatePose() {
    // Without a skeleton the pose stays dirty, so a controller assigned later is picked up by the
    // next SkinMatrices call.
    if (!controller || !controller->skeleton) return;
    const Skeleton& sk = *controller->skeleton;
    rotations.resize(sk.bones.size());
    Vector3 root(0);
    if (clip) {
        clip->Sample(time, rotations, root);
    } else {
        for (auto& r : rotations)
            r = Quaternion(1, 0, 0, 0);
    }
    ComputeSkinMatrices(sk, rotations, root, bindInverse, world, skin);
    ++poseVersion;
    poseDirty = false;
}

const std::vector<Matrix4x4>& Animator::SkinMatrices() {
    if (poseDirty) UpdatePose();
    return skin;
}

void SkinMesh(const Mesh& src, const std::vector<Matrix4x4>& skin, Mesh& out) {
    const size_t n = src.positions.size();
    out.positions.resize(n);
    out.normals.resize(n);
    if (out.indices.size() != src.indices.size()) out.indices = src.indices;
    if (out.uvs.size() != src.uvs.size()) out.uvs = src.uvs;
    if (out.colors.size() != src.colors.size()) out.colors = src.colors;
    // Without one weight per vertex, or without matrices, the vertices are copied unskinned.
    const bool weighted = src.boneWeights.size() == n && !skin.empty();
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = src.positions[i];
        const Vector3 nrm = i < src.normals.size() ? src.normals[i] : Vector3(0, 1, 0);
        if (!weighted) {
            out.positions[i] = p;
            out.normals[i] = nrm;
            continue;
        }
        const BoneWeight& w = src.boneWeights[i];
        // Bone indices past the end use the last matrix instead of reading outside the array.
        const size_t b0 = std::min<size_t>(w.bone0, skin.size() - 1);
        const size_t b1 = std::min<size_t>(w.bone1, skin.size() - 1);
        // Blends the matrices first and transforms once: weights 0.75 and 0.25 give three quarters
        // of bone0's motion and one quarter of bone1's.
        Matrix4x4 m = skin[b0] * w.weight0;
        if (w.weight1 > 0) m += skin[b1] * w.weight1;
        out.positions[i] = Vector3(m * Vector4(p, 1));
        // Blended matrices can change a normal's length, so it is brought back to 1.
        out.normals[i] = glm::normalize(glm::mat3(m) * nrm);
    }
    out.RecalculateBounds();
    out.MarkChanged();
}

Animator* SkinnedMeshRenderer::GetAnimator() {
    // Searched again only while the reference is empty, for instance after the animator was
    // destroyed.
    if (!animator) animator = GetComponentInParent<Animator>(true);
    return animator.Get();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    if (!sharedMesh) {
        out.Clear();
        return;
    }
    static const std::vector<Matrix4x4> none;
    Animator* a = GetAnimator();
    const std::vector<Matrix4x4>& skin = a ? a->SkinMatrices() : none;
    SkinMesh(*sharedMesh, skin, out);
    out.name = sharedMesh->name;
    // The stand-in takes the same pose, so near and far people match.
    out.lodPixelHeight = sharedMesh->lodPixelHeight;
    if (!sharedMesh->lod) {
        out.lod.reset();
        return;
    }
    if (!out.lod) out.lod = std::make_shared<Mesh>(sharedMesh->lod->name);
    SkinMesh(*sharedMesh->lod, skin, *out.lod);
    out.lod->name = sharedMesh->lod->name;
}

void SkinnedMeshRenderer::Collect(RenderQueue& queue) {
    if (!sharedMesh) return;
    Animator* a = GetAnimator();
    // SkinMatrices must run before the version is read, because it may recompute the pose and
    // raise it. Without an animator the version stays 1; bakedVersion starts at 0, so the first
    // call still bakes.
    uint32_t version = a ? (a->SkinMatrices(), a->PoseVersion()) : 1;
    if (version != bakedVersion || bakedFrom != sharedMesh.get()) {
        BakeMesh(baked);
        bakedVersion = version;
        bakedFrom = sharedMesh.get();
    }
    // The pose is in the skinned object's space; the animator's object carries the placement.
    queue.Add(baked, DrawMaterial(), transform().LocalToWorldMatrix(), instanceValue);
}

}  // namespace engine
