#pragma once

#include "engine/graphics/mesh.h"

namespace engine {

// Procedural meshes, centred on the origin unless said otherwise, with normals,
// uvs and bounds, wound for the backends' back-face culling.
namespace Primitives {
Mesh Box(Vector3 size = {1, 1, 1});
Mesh RoundedBox(Vector3 size = {1, 1, 1}, float radius = 0.1f, int segments = 2);
Mesh Sphere(float radius = 0.5f, int longitudeSegments = 16, int latitudeSegments = 12);
// An icosahedron: 20 faces, the cheapest round thing.
Mesh SphereLowPoly(float radius = 0.5f);
// Along y; height includes the caps.
Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 12, int capRings = 3);
Mesh Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
// Base at y = 0, apex at y = height.
Mesh Cone(float radius = 0.5f, float height = 1, int segments = 16);
// In the xz plane facing up.
Mesh Plane(float width = 10, float depth = 10, int subdivisions = 1);
// In the xy plane facing -z (towards a camera looking along +z).
Mesh Quad(float width = 1, float height = 1);
}  // namespace Primitives

}  // namespace engine
