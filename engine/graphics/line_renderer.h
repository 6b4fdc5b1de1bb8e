#pragma once

#include <vector>

#include "engine/graphics/renderer.h"

namespace engine {

// Builds a flat strip along a polyline, turned to face a viewer at eye, with a
// width and colour blended from start to end. Reuses the mesh's storage.
void BuildRibbon(const std::vector<Vector3>& points, const Vector3& eye, float startWidth, float endWidth,
                 const Color& startColor, const Color& endColor, Mesh& out);

// A polyline drawn as a camera-facing strip.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // else positions are in this object's space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPositions(const std::vector<Vector3>& p) { positions = p; }
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(const Color& c) { startColor = endColor = c; }

    void Collect(RenderQueue& queue) override;
    const Mesh& BuiltMesh() const { return mesh; }

private:
    std::vector<Vector3> world;
    Mesh mesh{"Line"};
};

// A fading strip left behind a moving object: points older than `time` drop off.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float startWidth = 0.1f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear() { points.clear(); }
    int PointCount() const { return static_cast<int>(points.size()); }

    void Collect(RenderQueue& queue) override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points;  // oldest first
    std::vector<Vector3> strip;
    Mesh mesh{"Trail"};
};

}  // namespace engine
