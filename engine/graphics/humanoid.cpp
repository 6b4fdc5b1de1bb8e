#include "engine/graphics/humanoid.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/primitives.h"

namespace engine::Humanoid {
namespace {

constexpr float HIP_Y = 0.45f;
constexpr float SHOULDER_Y = 0.72f;

std::shared_ptr<Skeleton> BuildSkeleton() {
    auto s = std::make_shared<Skeleton>();
    s->AddBone("hips", -1, {0, HIP_Y, 0});
    s->AddBone("spine", HIPS, {0, 0.05f, 0});
    s->AddBone("head", SPINE, {0, 0.3f, 0});
    s->AddBone("arm.L", SPINE, {-0.15f, SHOULDER_Y - HIP_Y - 0.05f, 0});
    s->AddBone("arm.R", SPINE, {0.15f, SHOULDER_Y - HIP_Y - 0.05f, 0});
    s->AddBone("leg.L", HIPS, {-0.07f, 0, 0});
    s->AddBone("leg.R", HIPS, {0.07f, 0, 0});
    return s;
}

// Adds the triangles of one rigid part. Corners are shared between faces
// (vertex work is what software GL pays for with thousands of people) and
// their normals average the faces they touch, turned away from the centre.
void AddFacets(Mesh& m, const std::vector<Vector3>& v, const std::vector<int>& tris, int bone) {
    Vector3 centre(0);
    for (const auto& p : v)
        centre += p;
    centre /= static_cast<float>(v.size());
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    std::vector<Vector3> normals(v.size(), Vector3(0));
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vector3 a = v[tris[t]], b = v[tris[t + 1]], c = v[tris[t + 2]];
        Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0) n = -n;
        for (int k = 0; k < 3; ++k)
            normals[tris[t + k]] += n;
        for (int k = 0; k < 3; ++k)
            m.indices.push_back(base + static_cast<uint32_t>(tris[t + k]));
    }
    for (size_t i = 0; i < v.size(); ++i) {
        m.positions.push_back(v[i]);
        m.normals.push_back(glm::normalize(normals[i]));
        m.uvs.push_back({0, 0});
        m.boneWeights.push_back({static_cast<uint8_t>(bone), 0, 1, 0});
    }
}

// A three-sided spike from a joint to a tip (open at the joint, hidden in the body).
void AddSpike(Mesh& m, Vector3 joint, Vector3 tip, float radius, int bone) {
    Vector3 axis = glm::normalize(tip - joint);
    Vector3 side = std::abs(axis.y) > 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 u = glm::normalize(glm::cross(axis, side));
    Vector3 w = glm::cross(axis, u);
    std::vector<Vector3> v;
    for (int i = 0; i < 3; ++i) {
        float a = i * 2 * Mathf::PI / 3 + Mathf::PI / 2;
        v.push_back(joint + (u * std::cos(a) + w * std::sin(a)) * radius);
    }
    v.push_back(tip);
    AddFacets(m, v, {0, 1, 3, 1, 2, 3, 2, 0, 3}, bone);
}

// The low-poly person, built from spikes and facets. The far stand-in
// (16 triangles instead of 23) keeps the same torso and legs, leaves out the
// underside of the head and the arms, which are a pixel wide by then, and
// stays closed wherever the camera can look in, or the outline pass's black
// hull would show through.
std::shared_ptr<Mesh> BuildLowPoly(const Skeleton& sk, bool far) {
    auto m = std::make_shared<Mesh>(far ? "HumanoidFar" : "HumanoidLowPoly");
    // Torso: a wedge (triangular prism) pointing forward, with a top cap.
    const float y0 = HIP_Y - 0.02f, y1 = SHOULDER_Y + 0.04f;
    std::vector<Vector3> torso = {{-0.14f, y0, -0.06f}, {0.14f, y0, -0.06f}, {0, y0, 0.09f},
                                  {-0.16f, y1, -0.06f}, {0.16f, y1, -0.06f}, {0, y1, 0.09f}};
    AddFacets(*m, torso, {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 2, 0, 3, 2, 3, 5, 3, 4, 5}, SPINE);
    // Head: a tetrahedron.
    const float hy = 0.88f, hr = 0.1f;
    std::vector<Vector3> head = {{0, hy + hr * 1.2f, 0},
                                 {-hr, hy - hr * 0.6f, -hr * 0.6f},
                                 {hr, hy - hr * 0.6f, -hr * 0.6f},
                                 {0, hy - hr * 0.6f, hr * 1.1f}};
    std::vector<int> headFaces = {0, 1, 2, 0, 2, 3, 0, 3, 1};
    if (!far) headFaces.insert(headFaces.end(), {1, 3, 2});
    AddFacets(*m, head, headFaces, HEAD);
    // Arms and legs: spikes from the shoulders down to the hands, from the hips to the feet.
    if (!far) {
        AddSpike(*m, {-0.15f, SHOULDER_Y, 0}, {-0.2f, 0.4f, 0}, 0.05f, ARM_L);
        AddSpike(*m, {0.15f, SHOULDER_Y, 0}, {0.2f, 0.4f, 0}, 0.05f, ARM_R);
    }
    AddSpike(*m, {-0.07f, HIP_Y, 0}, {-0.08f, 0.0f, 0}, 0.065f, LEG_L);
    AddSpike(*m, {0.07f, HIP_Y, 0}, {0.08f, 0.0f, 0}, 0.065f, LEG_R);
    m->bindPoses = sk.InverseBindPoses();
    m->RecalculateBounds();
    m->OrientTrianglesToNormals();
    return m;
}

void AddPart(Mesh& m, const Mesh& part, const Matrix4x4& place, int bone) {
    size_t first = m.positions.size();
    m.Append(part, place);
    m.boneWeights.resize(first, BoneWeight{});
    for (size_t i = first; i < m.positions.size(); ++i)
        m.boneWeights.push_back({static_cast<uint8_t>(bone), 0, 1, 0});
}

std::shared_ptr<Mesh> BuildDetailed(const Skeleton& sk) {
    auto m = std::make_shared<Mesh>("HumanoidDetailed");
    auto at = [](Vector3 p) { return glm::translate(Matrix4x4(1.0f), p); };
    AddPart(*m, Primitives::Box({0.26f, 0.1f, 0.15f}), at({0, HIP_Y, 0}), HIPS);
    AddPart(*m, Primitives::Box({0.3f, 0.28f, 0.16f}), at({0, 0.62f, 0}), SPINE);
    AddPart(*m, Primitives::SphereLowPoly(0.1f), at({0, 0.88f, 0}), HEAD);
    AddPart(*m, Primitives::Box({0.07f, 0.3f, 0.07f}), at({-0.19f, SHOULDER_Y - 0.14f, 0}), ARM_L);
    AddPart(*m, Primitives::Box({0.07f, 0.3f, 0.07f}), at({0.19f, SHOULDER_Y - 0.14f, 0}), ARM_R);
    AddPart(*m, Primitives::Box({0.09f, 0.43f, 0.09f}), at({-0.07f, HIP_Y - 0.215f, 0}), LEG_L);
    AddPart(*m, Primitives::Box({0.09f, 0.43f, 0.09f}), at({0.07f, HIP_Y - 0.215f, 0}), LEG_R);
    m->bindPoses = sk.InverseBindPoses();
    m->RecalculateBounds();
    return m;
}

// A looping swing of one bone about x: +a at the start and the end, -a half way.
void Swing(AnimationClip& c, int bone, float amplitude, float phase = 0, Vector3 base = {0, 0, 0}) {
    const int steps = 4;
    for (int i = 0; i < steps; ++i) {
        float t = c.length * i / steps;
        float s = std::sin((static_cast<float>(i) / steps + phase) * 2 * Mathf::PI);
        c.AddKey(bone, t, base + Vector3(amplitude * s, 0, 0));
    }
}

void Bob(AnimationClip& c, float height, int perLoop = 2) {
    const int steps = 4 * perLoop;
    for (int i = 0; i < steps; ++i) {
        float t = c.length * i / steps;
        c.AddRootKey(
            t, {0, height * std::abs(std::sin(static_cast<float>(i) / steps * perLoop * Mathf::PI)), 0});
    }
}

std::shared_ptr<AnimationSet> BuildAnimations(std::shared_ptr<const Skeleton> sk) {
    auto set = std::make_shared<AnimationSet>();
    set->skeleton = sk;
    auto clip = [&](const char* name, float length, bool loop = true) -> AnimationClip& {
        set->clips.push_back({});
        AnimationClip& c = set->clips.back();
        c.name = name;
        c.length = length;
        c.loop = loop;
        return c;
    };
    {  // Hanging from the rope: arms straight up, legs kicking back and forth.
        auto& c = clip("playerswing", 0.8f);
        c.AddKey(ARM_L, 0, {0, 0, -170});
        c.AddKey(ARM_R, 0, {0, 0, 170});
        Swing(c, LEG_L, 25);
        Swing(c, LEG_R, 25, 0.5f);
        Swing(c, HIPS, 6);
    }
    {
        auto& c = clip("playerrun", 0.6f);
        Swing(c, ARM_L, 45, 0.5f);
        Swing(c, ARM_R, 45);
        Swing(c, LEG_L, 40);
        Swing(c, LEG_R, 40, 0.5f);
        c.AddKey(SPINE, 0, {10, 0, 0});
        Bob(c, 0.04f);
    }
    {
        auto& c = clip("playeridle", 1.6f);
        Swing(c, SPINE, 3);
        c.AddKey(ARM_L, 0, {0, 0, -8});
        c.AddKey(ARM_L, 0.8f, {0, 0, -12});
        c.AddKey(ARM_R, 0, {0, 0, 8});
        c.AddKey(ARM_R, 0.8f, {0, 0, 12});
    }
    {  // Arms up and waving, hopping.
        auto& c = clip("playerwin", 0.8f);
        c.AddKey(ARM_L, 0, {0, 0, -150});
        c.AddKey(ARM_L, 0.4f, {0, 0, -120});
        c.AddKey(ARM_R, 0, {0, 0, 120});
        c.AddKey(ARM_R, 0.4f, {0, 0, 150});
        Bob(c, 0.12f, 1);
    }
    {  // Falls on its back and stays down.
        auto& c = clip("playerdeath", 0.6f, false);
        c.AddKey(HIPS, 0, {0, 0, 0});
        c.AddKey(HIPS, 0.5f, {-90, 0, 0});
        c.AddKey(ARM_L, 0, {0, 0, 0});
        c.AddKey(ARM_L, 0.5f, {0, 0, -80});
        c.AddKey(ARM_R, 0, {0, 0, 0});
        c.AddKey(ARM_R, 0.5f, {0, 0, 80});
        c.AddRootKey(0, {0, 0, 0});
        c.AddRootKey(0.5f, {0, -0.35f, -0.1f});
    }
    {
        auto& c = clip("playerjump", 0.5f);
        c.AddKey(ARM_L, 0, {0, 0, -140});
        c.AddKey(ARM_R, 0, {0, 0, 140});
        c.AddKey(LEG_L, 0, {-20, 0, 0});
        c.AddKey(LEG_L, 0.25f, {-60, 0, 0});
        c.AddKey(LEG_R, 0, {-20, 0, 0});
        c.AddKey(LEG_R, 0.25f, {-60, 0, 0});
        Bob(c, 0.15f, 1);
    }
    {
        auto& c = clip("enemyidle", 1.2f);
        Swing(c, SPINE, 4);
        c.AddKey(ARM_L, 0, {-20, 0, -15});
        c.AddKey(ARM_R, 0, {-20, 0, 15});
    }
    {  // Arms forward, charging.
        auto& c = clip("enemyrun", 0.55f);
        c.AddKey(ARM_L, 0, {-70, 0, 0});
        c.AddKey(ARM_R, 0, {-70, 0, 0});
        Swing(c, LEG_L, 40);
        Swing(c, LEG_R, 40, 0.5f);
        c.AddKey(SPINE, 0, {15, 0, 0});
        Bob(c, 0.04f);
    }
    {
        auto& c = clip("enemydance", 1.0f);
        c.AddKey(HIPS, 0, {0, 0, 12});
        c.AddKey(HIPS, 0.5f, {0, 0, -12});
        c.AddKey(ARM_L, 0, {0, 0, -160});
        c.AddKey(ARM_L, 0.5f, {0, 0, -60});
        c.AddKey(ARM_R, 0, {0, 0, 60});
        c.AddKey(ARM_R, 0.5f, {0, 0, 160});
        Bob(c, 0.06f);
    }
    {  // Wind up, smash down (the hit lands at HIT_TIME), recover.
        auto& c = clip("bossattack", BOSS_ATTACK_LENGTH);
        c.AddKey(ARM_R, 0, {0, 0, 0});
        c.AddKey(ARM_R, 0.4f, {-170, 0, 0});
        c.AddKey(ARM_R, HIT_TIME, {-20, 0, 0});
        c.AddKey(ARM_R, 1.0f, {0, 0, 0});
        c.AddKey(ARM_L, 0, {0, 0, 0});
        c.AddKey(ARM_L, 0.4f, {-170, 0, 0});
        c.AddKey(ARM_L, HIT_TIME, {-20, 0, 0});
        c.AddKey(ARM_L, 1.0f, {0, 0, 0});
        c.AddKey(SPINE, 0, {0, 0, 0});
        c.AddKey(SPINE, 0.4f, {-15, 0, 0});
        c.AddKey(SPINE, HIT_TIME, {25, 0, 0});
        c.AddKey(SPINE, 1.0f, {0, 0, 0});
        c.AddEvent(HIT_TIME, "Hit");
    }
    return set;
}

}  // namespace

std::shared_ptr<const Skeleton> GetSkeleton() {
    static std::shared_ptr<const Skeleton> s = BuildSkeleton();
    return s;
}

std::shared_ptr<const Mesh> LowPolyMesh() {
    static std::shared_ptr<const Mesh> m = [] {
        auto full = BuildLowPoly(*GetSkeleton(), false);
        full->lod = BuildLowPoly(*GetSkeleton(), true);
        full->lodPixelHeight = FAR_PIXEL_HEIGHT;
        return full;
    }();
    return m;
}

std::shared_ptr<const Mesh> DetailedMesh() {
    static std::shared_ptr<const Mesh> m = BuildDetailed(*GetSkeleton());
    return m;
}

std::shared_ptr<const AnimationSet> Animations() {
    static std::shared_ptr<const AnimationSet> a = BuildAnimations(GetSkeleton());
    return a;
}

}  // namespace engine::Humanoid
