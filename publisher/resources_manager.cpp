#include "publisher/resources_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "publisher/data_manager.h"

void ResourcesManager::Awake() {
    AResourcesManager::Awake();
    RESOURCESMANAGER = this;
}

int ResourcesManager::CountMaps() {
    return engine::ResourceCache::CountTemplates(std::string(PATH_MAP) + "Map");
}

std::shared_ptr<engine::Template> ResourcesManager::GetMap() {
    if (mapLast) return mapLast;
    if (numberMaps <= 0) {
        engine::Log::Warning("[ResourcesManager] no map templates (numberMaps is " +
                             std::to_string(numberMaps) + "); no map is loaded");
        return nullptr;
    }
    const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
    // A stored level below 1 plays the first map rather than asking for "Map-1".
    int n = std::max(0, level - 1);
    if (n >= numberMaps) {
        // Beyond the ordered maps: a random one, never from an empty range.
        const int first = std::clamp(ignoreFirstMapRandom, 0, numberMaps - 1);
        n = engine::Random::Range(first, numberMaps);
    }
    const std::string path = std::string(PATH_MAP) + "Map" + std::to_string(n % numberMaps);
    mapLast = Load<engine::Template>(path);
    if (!mapLast) engine::Log::Warning("[ResourcesManager] the map template " + path + " is missing");
    return mapLast;
}
