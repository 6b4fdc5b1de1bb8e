#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

class NoInternetManager;

// The no-internet manager on object with its blocking screen: a full-screen
// backdrop that takes every press, an icon and two lines of text.
NoInternetManager& BuildNoInternetScreen(engine::Scene& scene, engine::GameObject& object);
