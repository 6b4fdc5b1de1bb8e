#include "battle/landing_manager.h"

engine::Ref<LandingManager> LandingManager::Instance;
