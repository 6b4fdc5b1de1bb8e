#include "render/instancing_manager.h"

engine::Ref<InstancingManager> InstancingManager::Instance;
