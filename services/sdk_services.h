#pragma once

#include <string>

#include "engine/core/world.h"

namespace services {

// The run's SDKs are engine systems of the current world; game code finds
// them by their interface.
template <typename T>
T* Find() {
    engine::World* world = engine::World::Current();
    return world ? world->GetSystem<T>() : nullptr;
}

// Gives the world a simulated SDK for every SDK kind it lacks, each set up
// from its JSON settings asset (settings/sim_ad_mediation.json, settings/sim_tracking.json; missing files
// give defaults).
void AddSimulatedServices(engine::World& world);

inline constexpr const char* AD_MEDIATION_SETTINGS = "settings/sim_ad_mediation.json";
inline constexpr const char* TRACKING_SETTINGS = "settings/sim_tracking.json";

}  // namespace services
