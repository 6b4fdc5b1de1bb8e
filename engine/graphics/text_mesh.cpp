/*
 * Turns a string into a mesh of textured quads and queues it for drawing. Collect asks GetMesh for
 * the geometry, and GetMesh calls Rebuild when a field that shapes the text differs from the copy
 * taken at the last build, so callers just assign the fields. Rebuild lays the glyphs out in atlas
 * pixels, shifts them to the anchor and scales them to world size.
 */
#include "engine/graphics/text_mesh.h"

#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void TextMesh::Rebuild() {
    FontAtlas& atlas = FontAtlas::Get(fontSize);
    builtText = text;
    builtSize = characterSize;
    builtFont = fontSize;
    builtColor = color;
    builtAnchor = anchor;
    material.SetTexture("_MainTex", atlas.TextureId());

    quads.clear();
    atlas.AppendQuads(text, {0, 0}, quads);
    const Vector2 size = atlas.Measure(text);
    // World units per atlas pixel: a characterSize of 0.25 and a line height of 50 give 0.005, so
    // a glyph 20 pixels wide becomes 0.1 wide.
    const float k = characterSize / atlas.LineHeight();
    // Offset of the block from the anchor, in atlas pixels (origin: first baseline, left).
    Vector2 offset(0, -atlas.Ascent());
    switch (anchor) {
        case Anchor::UpperLeft:
            break;
        case Anchor::UpperCenter:
            offset.x = -size.x * 0.5f;
            break;
        case Anchor::MiddleLeft:
            // An ascent of 40 and a block 100 high give -40 + 50 = 10, so the block runs from 50
            // down to -50 around the anchor.
            offset.y += size.y * 0.5f;
            break;
        case Anchor::MiddleCenter:
            offset.x = -size.x * 0.5f;
            offset.y += size.y * 0.5f;
            break;
        case Anchor::LowerCenter:
            offset.x = -size.x * 0.5f;
            offset.y += size.y;
            break;
    }
    mesh.Clear();
    for (const auto& q : quads) {
        const Vector2 lo = (q.min + offset) * k, hi = (q.max + offset) * k;
        const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
        // Read from -z: x grows to the viewer's right.
        mesh.positions.insert(mesh.positions.end(),
                              {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
        mesh.uvs.insert(mesh.uvs.end(), {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}});
        for (int i = 0; i < 4; ++i) {
            mesh.normals.push_back({0, 0, -1});
            mesh.colors.push_back(color);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

const Mesh& TextMesh::GetMesh() {
    if (text != builtText || characterSize != builtSize || fontSize != builtFont || !(color == builtColor) ||
        anchor != builtAnchor)
        Rebuild();
    return mesh;
}

void TextMesh::Collect(RenderQueue& queue) {
    const Mesh& m = GetMesh();
    if (m.indices.empty()) return;
    Matrix4x4 world = transform().LocalToWorldMatrix();
    if (faceCamera) {
        Vector3 p = transform().GetPosition();
        Vector3 s = transform().GetLossyScale();
        // The camera's rotation takes the place of the object's own, while position and scale are
        // kept.
        world = glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(queue.cameraRotation) *
                glm::scale(Matrix4x4(1.0f), s);
    }
    // A text's own material (font texture) unless one was given; the atlas texture is set on it.
    const Material* mat = &material;
    if (sharedMaterial()) mat = sharedMaterial().get();
    queue.Add(m, *mat, world);
}

}  // namespace engine
