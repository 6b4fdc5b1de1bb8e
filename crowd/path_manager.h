#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"

// The shared rope path everything on the rope follows, and the landing position.
class PathManager : public engine::Behaviour {
public:
    static std::vector<engine::Vector3>* path;  // the sampler's list, rewritten in place every frame
    static std::vector<int> nodePositions;
    static engine::Vector3 landPosition;

    std::vector<engine::Transform*> path_nodes;  // authored, for the node-path builder
    engine::Template miniNode;
    float interval = 0.1f;

    // Clears the node list and takes the landing position from the object tagged "LandPosition".
    static void Init();
    static void SetPath(std::vector<engine::Vector3>& newPath) { path = &newPath; }
    static int PathCount() { return path ? static_cast<int>(path->size()) : 0; }
    static const engine::Vector3& PathPoint(int i) { return (*path)[i]; }
    // Forgets the path of the last level (its list went with its scene).
    static void Clear();

    // Builds a path of markers along authored nodes (unused by the game's levels).
    void CreatePathFromNodes(const std::vector<engine::Transform*>& nodes);

private:
    std::vector<engine::Vector3> builtPath;
};
