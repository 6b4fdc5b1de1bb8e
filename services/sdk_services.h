#pragma once

#include <string>
#include <string_view>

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
// from its JSON settings asset (settings/sim_ad_mediation.json, settings/sim_tracking.json,
// settings/sim_rate_prompt.json; missing files
// give defaults). Record files named there are names inside dataDir; a name
// that would leave it (absolute, or through "..") is refused with a log line,
// and so is any name when no dataDir is given.
void AddSimulatedServices(engine::World& world, const std::string& dataDir = "");

// The path of a record file named in a settings file: inside dataDir, or ""
// (with a log line naming the setting) when the name is not a plain relative one.
std::string RecordFileIn(const std::string& dataDir, const std::string& name, std::string_view setting);

inline constexpr const char* AD_MEDIATION_SETTINGS = "settings/sim_ad_mediation.json";
inline constexpr const char* TRACKING_SETTINGS = "settings/sim_tracking.json";
inline constexpr const char* RATE_PROMPT_SETTINGS = "settings/sim_rate_prompt.json";

}  // namespace services
