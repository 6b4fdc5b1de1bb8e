#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

struct QVConfig;

// Creates the persistent SDK hub ("QVManager") with its child managers in the
// fixed look-up order, its authored values from the settings asset
// (settings/qv_config.json), and simulated SDKs for whatever SDK the world lacks.
engine::GameObject& BuildSdkHub(engine::Scene& scene);
// The same with a given settings record (tests, tools).
engine::GameObject& BuildSdkHub(engine::Scene& scene, std::shared_ptr<QVConfig> config);
