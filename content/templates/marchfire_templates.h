#pragma once

#include "engine/core/math.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
}
class BulletShooter;

// Physics layer of the bullets: they meet the enemies' layer and no other of the game's.
namespace marchfire_layers {
inline constexpr int BULLET = 14;
// Names the layer and keeps bullets off people, the ground, the rope course and each other.
void Register();
}  // namespace marchfire_layers

namespace templates {

// Makes `gun` a gun: a BulletShooter with its timer, and its one bullet (a
// glowing ball with a trail, `size` across, hidden and still until fired).
BulletShooter& AddGun(engine::GameObject& gun, float size);
// The giant of the giant shooting stage: its figure, gun, shot timer and body.
engine::Template Giant(int numberOfPeople);
// The point the steered army follows: a MoveWithJoystick on a kinematic body,
// kept within the given x and z.
engine::Template ArmyMover(engine::Vector2 boundsMin, engine::Vector2 boundsMax);

}  // namespace templates
