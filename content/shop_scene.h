#pragma once

namespace engine {
class Scene;
}

// The shop scene (build index 1): a tab per item type with its tiles and 3D
// preview, the two unlock buttons, the balance and the way back to the game.
void BuildShopScene(engine::Scene& scene);
