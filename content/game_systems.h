#pragma once

#include <string>

namespace engine {
class World;
}

struct GameSystemsOptions {
    bool headless = true;
    // Headless: draw every frame into the null backend's records (for a reader of
    // them). Off, headless frames draw nothing.
    bool recordDraws = false;
    int width = 540;
    int height = 960;
    // Folder of the sounds and sprites made at build time ("" = none).
    std::string generatedAssets;
    // The player's data folder: the simulated SDKs' record files go inside it ("" = none).
    std::string dataDir;
};

// Gives a world every engine system the game runs on, in the order the frame
// needs them: window and drawing, input, UI, physics and rope, tweens, audio,
// and the simulated SDKs. The app and the headless tests use the same set.
void AddGameSystems(engine::World& world, const GameSystemsOptions& options);

// The folder of the generated assets next to a build tree, found from the
// program's own path ("" when there is none).
std::string FindGeneratedAssets(const std::string& programPath);
