#pragma once

// Physics layers of the crowd. People are triggers packed close together on the
// rope; they never need to see each other, only gates and hazards.
namespace crowd_layers {
inline constexpr int PERSON = 10;
inline constexpr int GROUND = 11;
inline constexpr int BOT = 12;

// Names the layers and keeps people from testing against each other.
void Register();
}  // namespace crowd_layers
