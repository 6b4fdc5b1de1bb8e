#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Sound {
    std::string name;
    std::vector<float> samples;  // mono, -1..1, at SAMPLE_RATE
};

// The game's short effects, each a few tenths of a second.
std::vector<Sound> MakeEffects();
// The main music: a seamless loop of whole bars, about `seconds` long.
Sound MakeMusic(float seconds = 20);

}  // namespace assetgen
