#pragma once

#include "engine/core/ref.h"
#include "publisher/qv_behaviour.h"

namespace engine {
class Camera;
}

// The template game's camera: registers itself for the template's components.
class Cam : public QVBehaviour {
public:
    engine::Ref<engine::Camera> qvCamera;
    void Awake() override;
};

// The template game's player: registers itself for the template's components.
class Player : public QVBehaviour {
public:
    void Awake() override;
};

// Marks the root of a map template.
class Map : public QVBehaviour {};

// Marks a shortcut object of the template's scenes.
class Shortcut : public QVBehaviour {};
