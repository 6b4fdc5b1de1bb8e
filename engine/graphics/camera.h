#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its transform's forward (+z). Screen
// points are pixels with the origin at the bottom-left.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    bool enabled = true;
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;

    // The enabled camera tagged "MainCamera", else the first enabled one; null if none.
    static Camera* main();
    static const std::vector<Camera*>& AllCameras();

    // The size of the screen the cameras draw to; Graphics keeps it current.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    int pixelWidth() const { return ScreenWidth(); }
    int pixelHeight() const { return ScreenHeight(); }
    float aspect() const { return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight()); }

    Matrix4x4 ViewMatrix() const;  // world to GL view space (right-handed, looking down -z)
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // From the camera's position through a screen point (pixels).
    Ray ScreenPointToRay(Vector2 pixels) const;
    // x, y in pixels; z the distance in front of the camera along its forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The inverse: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;
};

// A directional light (the only kind the shaders know): it shines along its
// transform's forward.
class Light : public Component {
public:
    bool enabled = true;
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }
    Color color{1, 0.957f, 0.839f, 1};
    float intensity = 1;

    static Light* Main();  // the first enabled one, null if none

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;
};

// Scene-wide lighting and fog.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    // Used when the scene has no Light.
    static inline Vector3 defaultLightDirection{0.3f, -0.8f, 0.5f};
    static void Reset();
};

}  // namespace engine
