#pragma once

#include <string>

#include "engine/core/component.h"

// Starts a music track through the SDK's sound manager when its scene starts
// (heard only where the game uses music and the player has it on).
class BackgroundMusic : public engine::Behaviour {
public:
    std::string song;  // authored: a track of "Sounds/Musics"
    float volume = 1;

    void Start() override;
};
