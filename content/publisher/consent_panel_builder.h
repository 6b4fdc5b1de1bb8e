#pragma once

#include <vector>

#include "publisher/gdpr_manager.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

// The partners of settings/privacy_partners.json (none, with a log line, when
// the file is missing or bad).
std::vector<GdprManager::Privacy> LoadPrivacyPartners();

// The consent panel on its own canvas: three screens, the two switches and the
// partner grid, all wired into a GdprManager on `object`.
GdprManager& BuildConsentPanel(engine::Scene& scene, engine::GameObject& object);
