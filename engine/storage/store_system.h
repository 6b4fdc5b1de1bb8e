#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"

namespace engine {

// Owns the run's key-value store, makes it the PlayerPrefs store and commits
// each frame's writes at the end of the frame.
class StoreSystem : public EngineSystem {
public:
    explicit StoreSystem(const std::string& path);
    ~StoreSystem() override;

    void EndFrame() override { store.EndFrame(); }
    KeyValueStore& Store() { return store; }

private:
    KeyValueStore store;
};

}  // namespace engine
