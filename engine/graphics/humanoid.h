#pragma once

#include <memory>

#include "engine/graphics/animation.h"
#include "engine/graphics/mesh.h"

namespace engine {

// A small person, one unit tall with its feet at the origin, facing +z, with a
// seven-bone skeleton and procedural looping clips. Two skinned meshes share
// the skeleton: a low-poly one (23 triangles) for crowds drawn by instancing,
// with a 16-triangle stand-in for people under FAR_PIXEL_HEIGHT pixels tall on
// screen, and a blockier one for people drawn one by one.
namespace Humanoid {
enum BoneId { HIPS = 0, SPINE, HEAD, ARM_L, ARM_R, LEG_L, LEG_R, BONE_COUNT };

std::shared_ptr<const Skeleton> GetSkeleton();
std::shared_ptr<const Mesh> LowPolyMesh();
std::shared_ptr<const Mesh> DetailedMesh();
// "playerswing", "playerrun", "playeridle", "playerwin", "playerdeath", "playerjump",
// "enemyidle", "enemyrun", "enemydance" and "bossattack" (event "Hit" at HIT_TIME).
std::shared_ptr<const AnimationSet> Animations();
inline constexpr float BOSS_ATTACK_LENGTH = 1.2f;
inline constexpr float HIT_TIME = 0.55f;
inline constexpr float FAR_PIXEL_HEIGHT = 48.0f;
}  // namespace Humanoid

}  // namespace engine
