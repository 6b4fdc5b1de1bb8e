/*
 * Builds meshes from a few sizes: a builder starts with an empty mesh, appends vertices and
 * triangles, and passes it to Finish before returning it. Shapes round the y axis give Revolve a
 * profile to sweep into a grid, and Disc closes the flat ends. Many indices are computed from row
 * lengths, so the order in which vertices are added must match those formulas.
 */
#include "engine/graphics/primitives.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace engine::Primitives {
namespace {

constexpr float PI = Mathf::PI;

// Must come after the last vertex and triangle. Winding is settled here from the vertex normals,
// so builders may list corners in either rotation, but their normals must point outwards.
void Finish(Mesh& m) {
    m.RecalculateBounds();
    m.OrientTrianglesToNormals();
}

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Corners go round the quad's edge, as it is split along the a-c diagonal; a zigzag order would
// overlap the two triangles.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A (lat+1) x (lon+1) grid over a surface of revolution given by profile(v) = (radius, y, normal).
template <typename Profile>
void Revolve(Mesh& m, int lon, int rings, Profile profile) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= rings; ++j) {
        float v = static_cast<float>(j) / rings;
        auto [r, y, ny, nr] = profile(v);
        // The last column repeats the first one's position with u = 1, so the texture does not run
        // backwards across the seam.
        for (int i = 0; i <= lon; ++i) {
            float u = static_cast<float>(i) / lon;
            float a = u * 2 * PI;
            float c = std::cos(a), s = std::sin(a);
            AddVertex(m, {r * c, y, r * s}, glm::normalize(Vector3(nr * c, ny, nr * s)), {u, v});
        }
    }
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < lon; ++i) {
            // With lon = 16 a ring has 17 vertices, so j = 1, i = 2 gives a = 19 and b = 36 in the
            // next ring.
            uint32_t a = base + j * (lon + 1) + i;
            uint32_t b = a + lon + 1;
            AddQuad(m, a, a + 1, b + 1, b);
        }
    }
}

// Adds its own rim vertices instead of sharing the wall's, because the normals differ there and
// the edge should stay sharp.
void Disc(Mesh& m, float radius, float y, float normalY, int segments) {
    uint32_t c = AddVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / segments * 2 * PI;
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, normalY, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(), {c, c + 1 + i, c + 2 + i});
}

}  // namespace

Mesh Box(Vector3 size) {
    Mesh m("Box");
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        // n, u and v are unit axes, so h scales each by its own half size. For size (2, 4, 6) and
        // n = +x, u is +y, v is +z and this corner is (1, -2, -3).
        uint32_t a = AddVertex(m, (n - u - v) * h, n, {0, 0});
        uint32_t b = AddVertex(m, (n + u - v) * h, n, {1, 0});
        uint32_t c = AddVertex(m, (n + u + v) * h, n, {1, 1});
        uint32_t d = AddVertex(m, (n - u + v) * h, n, {0, 1});
        AddQuad(m, a, b, c, d);
    }
    Finish(m);
    return m;
}

Mesh RoundedBox(Vector3 size, float radius, int segments) {
    Mesh m("RoundedBox");
    Vector3 h = size * 0.5f;
    // A radius above half the shortest side would give the inner box a negative size.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    Vector3 inner = h - Vector3(r);
    segments = std::max(1, segments);
    // Grid lines across a face: the flat middle, then rows bending round the edge.
    auto lines = [&](float in) {
        std::vector<float> out;
        // Yields 2 * segments + 2 rising values. With in = 0.4, r = 0.1 and segments = 2: -0.5,
        // -0.471, -0.4, 0.4, 0.471, 0.5.
        for (int k = segments; k >= 1; --k)
            out.push_back(-in - r * std::sin(k * (PI / 2) / segments));
        out.push_back(-in);
        out.push_back(in);
        for (int k = 1; k <= segments; ++k)
            out.push_back(in + r * std::sin(k * (PI / 2) / segments));
        return out;
    };
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& fn : normals) {
        Vector3 u = std::abs(fn.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(fn, u);
        std::vector<float> lu = lines(glm::dot(glm::abs(u), inner));
        std::vector<float> lv = lines(glm::dot(glm::abs(v), inner));
        const float depth = glm::dot(glm::abs(fn), h);
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        const int nu = static_cast<int>(lu.size()), nv = static_cast<int>(lv.size());
        for (int j = 0; j < nv; ++j) {
            for (int i = 0; i < nu; ++i) {
                // A point of the box surface pulled onto the inner box plus a sphere of radius r.
                Vector3 q = fn * depth + u * lu[i] + v * lv[j];
                // Over the flat middle d points straight along fn. Past it d tilts, reaching 45
                // degrees at the box edge, where the neighbouring face's points land in the same
                // place and close the surface.
                Vector3 c = glm::clamp(q, -inner, inner);
                Vector3 d = q - c;
                float len = glm::length(d);
                // With radius 0 the inner box fills the whole box and d is zero, so the face
                // normal is used.
                Vector3 n = len > 1e-6f ? d / len : fn;
                AddVertex(m, c + n * r, n,
                          {static_cast<float>(i) / (nu - 1), static_cast<float>(j) / (nv - 1)});
            }
        }
        for (int j = 0; j + 1 < nv; ++j) {
            for (int i = 0; i + 1 < nu; ++i) {
                uint32_t a = base + j * nu + i;
                AddQuad(m, a, a + 1, a + nu + 1, a + nu);
            }
        }
    }
    Finish(m);
    return m;
}

Mesh Sphere(float radius, int lon, int lat) {
    Mesh m("Sphere");
    lon = std::max(3, lon);
    lat = std::max(2, lat);
    Revolve(m, lon, lat, [radius](float v) {
        float phi = v * PI;  // from the bottom pole to the top
        float s = std::sin(phi), c = -std::cos(phi);
        return std::tuple{radius * s, radius * c, c, s};
    });
    Finish(m);
    return m;
}

Mesh SphereLowPoly(float radius) {
    Mesh m("SphereLowPoly");
    // The golden ratio, which puts the corners below at those of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const Vector3 v[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const int f[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& tri : f) {
        Vector3 a = glm::normalize(v[tri[0]]) * radius, b = glm::normalize(v[tri[1]]) * radius,
                c = glm::normalize(v[tri[2]]) * radius;
        // The sum of the corners points out through the face's middle, as the sphere is centred on
        // the origin. One normal per face means no shared vertices: 60 for 20 faces.
        Vector3 n = glm::normalize(a + b + c);  // faceted look
        uint32_t i = AddVertex(m, a, n, {0, 0});
        AddVertex(m, b, n, {1, 0});
        AddVertex(m, c, n, {0, 1});
        m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
    }
    Finish(m);
    return m;
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
    Mesh m("Capsule");
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Half the straight part: 0.5 for radius 0.5 and height 2. A height under twice the radius
    // gives 0, leaving a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    const int rings = capRings * 2 + 1;
    Revolve(m, segments, rings, [&](float v) {
        // Recovers Revolve's ring number; truncating could land one too low when v * rings falls
        // just short.
        int k = static_cast<int>(std::round(v * rings));
        // Rings 0..capRings: bottom cap; capRings+1..: top cap, the band between is the cylinder.
        float phi;
        float yOff;
        if (k <= capRings) {
            phi = static_cast<float>(k) / capRings * (PI / 2);
            yOff = -half;
        } else {
            // With capRings = 3, rings 3 and 4 are both at 90 degrees, one at -half and one at
            // +half.
            phi = PI / 2 + static_cast<float>(k - capRings - 1) / capRings * (PI / 2);
            yOff = half;
        }
        float s = std::sin(phi), c = -std::cos(phi);
        return std::tuple{radius * s, yOff + radius * c, c, s};
    });
    Finish(m);
    return m;
}

Mesh Cylinder(float radius, float height, int segments) {
    Mesh m("Cylinder");
    segments = std::max(3, segments);
    float h = height * 0.5f;
    Revolve(m, segments, 1, [&](float v) { return std::tuple{radius, -h + v * height, 0.0f, 1.0f}; });
    Disc(m, radius, h, 1, segments);
    Disc(m, radius, -h, -1, segments);
    Finish(m);
    return m;
}

Mesh Cone(float radius, float height, int segments) {
    Mesh m("Cone");
    segments = std::max(3, segments);
    float slant = std::sqrt(radius * radius + height * height);
    // The normal is at right angles to the slope: radius 0.5 and height 1 give slant 1.118, ny
    // 0.447 and nr 0.894.
    float ny = slant > 0 ? radius / slant : 0, nr = slant > 0 ? height / slant : 1;
    Revolve(m, segments, 1, [&](float v) { return std::tuple{radius * (1 - v), v * height, ny, nr}; });
    Disc(m, radius, 0, -1, segments);
    Finish(m);
    return m;
}

Mesh Plane(float width, float depth, int subdivisions) {
    Mesh m("Plane");
    int n = std::max(1, subdivisions);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            AddVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Rows hold n + 1 vertices: for n = 2, cell j = 1, i = 0 has corners 3, 4, 7, 6.
            uint32_t a = j * (n + 1) + i;
            AddQuad(m, a, a + 1, a + n + 2, a + n + 1);
        }
    }
    Finish(m);
    return m;
}

Mesh Quad(float width, float height) {
    Mesh m("Quad");
    float w = width * 0.5f, h = height * 0.5f;
    AddVertex(m, {-w, -h, 0}, {0, 0, -1}, {0, 0});
    AddVertex(m, {w, -h, 0}, {0, 0, -1}, {1, 0});
    AddVertex(m, {w, h, 0}, {0, 0, -1}, {1, 1});
    AddVertex(m, {-w, h, 0}, {0, 0, -1}, {0, 1});
    AddQuad(m, 0, 1, 2, 3);
    Finish(m);
    return m;
}

}  // namespace engine::Primitives
