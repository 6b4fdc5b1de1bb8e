/*
 * Holds the path that followers read through static accessors. The list is borrowed, either from
 * SetPath or from the builder below, and nodePositions records where each node's stretch begins in
 * it. A null path counts as zero points, so callers check PathCount before PathPoint.
 */
#include "crowd/path_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

std::vector<engine::Vector3>* PathManager::path = nullptr;
std::vector<int> PathManager::nodePositions;
engine::Vector3 PathManager::landPosition{0, 0, 0};

void PathManager::Init() {
    nodePositions.clear();
    if (engine::GameObject* land = engine::GameObject::FindWithTag("LandPosition")) {
        landPosition = land->transform().GetPosition();
    } else {
        engine::Log::Warning("No LandPosition in the level; landing at the origin");
        landPosition = {0, 0, 0};
    }
}

void PathManager::Clear() {
    path = nullptr;
    nodePositions.clear();
}

void PathManager::CreatePathFromNodes(const std::vector<engine::Transform*>& given) {
    const std::vector<engine::Transform*>& nodes = given.empty() ? path_nodes : given;
    builtPath.clear();
    nodePositions.clear();
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (!nodes[i] || !nodes[i + 1]) continue;
        // Recorded before the length check, so a node lying on top of the next one shares its
        // index.
        nodePositions.push_back(static_cast<int>(builtPath.size()));
        engine::Vector3 a = nodes[i]->GetPosition(), b = nodes[i + 1]->GetPosition();
        float total = glm::length(b - a);
        if (total < 0.00001f) continue;
        engine::Vector3 dir = (b - a) / total;
        // The end node is left out because the next segment starts with it: length 1 at interval
        // 0.25 gives points at 0, 0.25, 0.5 and 0.75.
        for (float d = 0; d < total; d += interval) {
            engine::Vector3 p = a + dir * d;
            if (miniNode) engine::Instantiate(miniNode, p, engine::Quaternion(1, 0, 0, 0), &transform());
            builtPath.push_back(p);
        }
    }
    // The closing entry is the last point's index, or -1 if nothing was built, which CheckRotation
    // rejects.
    nodePositions.push_back(static_cast<int>(builtPath.size()) - 1);
    path = &builtPath;
}
