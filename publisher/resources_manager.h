#pragma once

#include <memory>
#include <string>

#include "engine/core/template.h"
#include "publisher/a_resources_manager.h"

// The template game's map chooser: the map templates "Maps/Map0", "Maps/Map1",
// ... are played in the order of the template's stored level, and past the
// last one a random one (from ignoreFirstMapRandom on) is played, kept until
// the next win.
class ResourcesManager : public AResourcesManager {
public:
    static constexpr const char* PATH_MAP = "Maps/";

    // Authored: the first map a random pick may give, and how many map
    // templates there are (the scene builder counts the registered ones).
    int ignoreFirstMapRandom = 0;
    int numberMaps = 0;
    // Authored, not read.
    std::string forceMap;

    // The map to play, or null (with a log line) when there is none.
    std::shared_ptr<engine::Template> GetMap();
    // After a win the next Home picks a new map.
    void ForgetLastMap() { mapLast = nullptr; }
    const std::shared_ptr<engine::Template>& MapLast() const { return mapLast; }

    // How many map templates are registered in a row from "Maps/Map0".
    static int CountMaps();

    void Awake() override;

private:
    std::shared_ptr<engine::Template> mapLast;
};
