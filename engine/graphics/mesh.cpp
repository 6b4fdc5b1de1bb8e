/*
 * Holds the geometry arrays of a mesh together with the bookkeeping that lets others cache data
 * built from them. Each object has an id of its own for life, and the version rises when the
 * contents are replaced or marked as changed. Code that edits the arrays directly has to call
 * MarkChanged itself, and RecalculateBounds when positions move. While at least one tracker is
 * registered, the ids of dying meshes are collected until someone takes them, so that cached data
 * can be released.
 */
#include "engine/graphics/mesh.h"

#include "engine/core/log.h"

namespace engine {
namespace {

uint64_t NextMeshId() {
    static uint64_t next = 1;
    return next++;
}

std::vector<uint64_t>& DestroyedIds() {
    // Never destroyed: objects that die during static destruction still unregister safely.
    static auto* ids = new std::vector<uint64_t>();
    return *ids;
}

// A function-local static, so it is initialised on first use, even by a mesh built during static
// initialisation.
int& Trackers() {
    static int trackers = 0;
    return trackers;
}

}  // namespace

Mesh::Mesh() : id(NextMeshId()) {}
Mesh::Mesh(std::string n) : name(std::move(n)), id(NextMeshId()) {}

Mesh::~Mesh() {
    // Without a tracker nobody would empty the list, and it would grow with each mesh destroyed.
    if (Trackers() > 0) DestroyedIds().push_back(id);
}

void Mesh::AddDestroyTracker() {
    ++Trackers();
}

// When the last tracker leaves, the ids still waiting are dropped; the count is held at zero if
// removals outnumber additions.
void Mesh::RemoveDestroyTracker() {
    if (--Trackers() <= 0) {
        Trackers() = 0;
        DestroyedIds().clear();
    }
}

// A copy is a different mesh for the backends: it gets its own id and buffers.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      colors(o.colors),
      indices(o.indices),
      boneWeights(o.boneWeights),
      bindPoses(o.bindPoses),
      lod(o.lod ? std::make_shared<Mesh>(*o.lod) : nullptr),
      lodPixelHeight(o.lodPixelHeight),
      id(NextMeshId()),
      bounds(o.bounds) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    indices = o.indices;
    boneWeights = o.boneWeights;
    bindPoses = o.bindPoses;
    lod = o.lod ? std::make_shared<Mesh>(*o.lod) : nullptr;
    lodPixelHeight = o.lodPixelHeight;
    bounds = o.bounds;
    MarkChanged();
    return *this;
}

Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)),
      positions(std::move(o.positions)),
      normals(std::move(o.normals)),
      uvs(std::move(o.uvs)),
      colors(std::move(o.colors)),
      indices(std::move(o.indices)),
      boneWeights(std::move(o.boneWeights)),
      bindPoses(std::move(o.bindPoses)),
      lod(std::move(o.lod)),
      lodPixelHeight(o.lodPixelHeight),
      id(NextMeshId()),
      bounds(o.bounds) {
    // The source has lost its arrays but keeps its id, so its version must rise too.
    o.MarkChanged();
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this == &o) return *this;
    name = std::move(o.name);
    positions = std::move(o.positions);
    normals = std::move(o.normals);
    uvs = std::move(o.uvs);
    colors = std::move(o.colors);
    indices = std::move(o.indices);
    boneWeights = std::move(o.boneWeights);
    bindPoses = std::move(o.bindPoses);
    lod = std::move(o.lod);
    lodPixelHeight = o.lodPixelHeight;
    bounds = o.bounds;
    MarkChanged();
    o.MarkChanged();
    return *this;
}

void Mesh::MarkChanged() {
    ++version;
}

// Appends to `out` without clearing it, then empties the list, so each id is handed over once.
void Mesh::TakeDestroyedIds(std::vector<uint64_t>& out) {
    auto& ids = DestroyedIds();
    out.insert(out.end(), ids.begin(), ids.end());
    ids.clear();
}

// Bounds are a centre and half sizes: positions spanning x from 1 to 5 give centre 3 and extent 2.
// An empty mesh gets default bounds. The version is left alone.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the triangle's area, so leaving it unnormalised
        // makes large triangles weigh more in the shared vertex normals.
        Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // Vertices that no valid triangle uses, or whose sums cancel out, get an up vector instead
        // of a division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    boneWeights.clear();
    MarkChanged();
}

void Mesh::Append(const Mesh& o, const Matrix4x4& m) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // A mesh that already has vertices but no UVs stays without them; an empty one takes them up.
    const bool hadUv = !uvs.empty() || positions.empty();
    const bool hadColor = !colors.empty();
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling. It
    // needs an invertible matrix, so no axis may be scaled to zero.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(Vector3(m * Vector4(o.positions[i], 1)));
        Vector3 n = i < o.normals.size() ? o.normals[i] : Vector3(0, 1, 0);
        normals.push_back(glm::normalize(nm * n));
        if (hadUv) uvs.push_back(i < o.uvs.size() ? o.uvs[i] : Vector2(0));
        if (hadColor || !o.colors.empty()) {
            // When only the added mesh has colours, the vertices already here are first filled in
            // with white so that the new colours line up.
            if (colors.size() < base) colors.resize(base, Color::White());
            colors.push_back(i < o.colors.size() ? o.colors[i] : Color::White());
        }
    }
    for (uint32_t idx : o.indices)
        indices.push_back(base + idx);
    RecalculateBounds();
    MarkChanged();
}

// Needs one normal per vertex and otherwise changes nothing. Each triangle is judged by the sum of
// its three vertex normals, and swapping its last two indices reverses the winding.
void Mesh::OrientTrianglesToNormals() {
    if (normals.size() != positions.size()) return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        Vector3 n = normals[a] + normals[b] + normals[c];
        // The camera mirrors z (the world is left-handed, GL is not), which turns
        // a counter-clockwise front face in GL into a clockwise one in the world:
        // a front face's winding normal here points against its outward normal.
        if (glm::dot(face, n) > 0) std::swap(indices[i + 1], indices[i + 2]);
    }
    MarkChanged();
}

// Stops at the first problem, logs it and returns false. Normals are required for each vertex,
// while UVs, colours and bone weights may be empty but otherwise must match the positions.
bool Mesh::Validate() const {
    const size_t n = positions.size();
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh " + name + ": index count is not a multiple of 3");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= n) {
            Log::Error("Mesh " + name + ": index out of range");
            return false;
        }
    }
    if (normals.size() != n || (!uvs.empty() && uvs.size() != n) || (!colors.empty() && colors.size() != n) ||
        (!boneWeights.empty() && boneWeights.size() != n)) {
        Log::Error("Mesh " + name + ": attribute arrays differ in length");
        return false;
    }
    return true;
}

}  // namespace engine
