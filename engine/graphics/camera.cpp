/*
 * Tracks the enabled cameras and lights, and converts between world positions and screen pixels.
 * Components join process-wide lists when enabled and leave them when disabled or destroyed, and
 * the lookups for the main camera and main light walk those lists in order. The pixel conversions
 * go through ViewProjection(), which depends on the camera's transform, its lens fields and one
 * screen size shared by all cameras, so SetScreenSize must follow a resize before points are
 * converted.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
    // Never destroyed: objects that die during static destruction still unregister safely.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
std::vector<Light*>& Lights() {
    // Never destroyed: objects that die during static destruction still unregister safely.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}
int screenWidth = 540;
int screenHeight = 960;

template <typename T>
void AddUnique(std::vector<T*>& v, T* p) {
    // Enabling twice keeps the first position, which matters because main() and Light::Main()
    // choose by list order.
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <typename T>
void RemoveOne(std::vector<T*>& v, T* p) {
    std::erase(v, p);
}

}  // namespace

void Camera::InternalEnable() {
    AddUnique(Cameras(), this);
}
void Camera::InternalDisable() {
    RemoveOne(Cameras(), this);
}
void Camera::InternalDestroy() {
    RemoveOne(Cameras(), this);
}

const std::vector<Camera*>& Camera::AllCameras() {
    return Cameras();
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->enabled) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetScreenSize(int w, int h) {
    // A minimum of 1 keeps aspect() and the divisions in ScreenPointToRay finite for a zero-sized
    // window.
    screenWidth = std::max(1, w);
    screenHeight = std::max(1, h);
}
int Camera::ScreenWidth() {
    return screenWidth;
}
int Camera::ScreenHeight() {
    return screenHeight;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so scaling the camera's object does not distort the view.
    Matrix4x4 world = glm::translate(Matrix4x4(1.0f), t.GetPosition()) * glm::mat4_cast(t.GetRotation());
    // The world is left-handed (+z forward); GL view space looks down -z.
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float n = std::max(1e-4f, nearClipPlane);
    // A far plane at or before the near one would make the projection divide by zero or flip
    // depth.
    float f = std::max(n * 1.001f, farClipPlane);
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), n, f);
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const {
    Matrix4x4 inv = glm::inverse(ViewProjection());
    // Maps pixels to -1..1: on a 540 wide screen, 0 gives -1, 270 gives 0 and 540 gives 1.
    float x = pixels.x / static_cast<float>(ScreenWidth()) * 2 - 1;
    float y = pixels.y / static_cast<float>(ScreenHeight()) * 2 - 1;
    Vector4 nearP = inv * Vector4(x, y, -1, 1);
    Vector4 farP = inv * Vector4(x, y, 1, 1);
    // Undoing the projection leaves w different from 1, so both points need the divide before they
    // can be subtracted.
    Vector3 a = Vector3(nearP) / nearP.w;
    Vector3 b = Vector3(farP) / farP.w;
    Ray r;
    r.origin = a;
    r.direction = glm::normalize(b - a);
    return r;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 clip = ViewProjection() * Vector4(world, 1);
    Vector3 local = glm::inverse(transform().GetRotation()) * (world - transform().GetPosition());
    // Points level with the camera have w near 0 and no screen position; z is still returned.
    if (std::abs(clip.w) < 1e-12f) return {0, 0, local.z};
    Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * ScreenWidth(), (ndc.y + 1) * 0.5f * ScreenHeight(), local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // Point on the view ray at depth z along the camera's forward.
    Ray r = ScreenPointToRay(Vector2(screen.x, screen.y));
    Vector3 forward = transform().Forward();
    float cosine = glm::dot(r.direction, forward);
    if (std::abs(cosine) < 1e-6f) return transform().GetPosition();
    // Depth runs along forward, not along the ray: depth 10 at cosine 0.8 means 12.5 units along
    // the ray.
    return transform().GetPosition() + r.direction * (screen.z / cosine);
}

void Light::InternalEnable() {
    AddUnique(Lights(), this);
}
void Light::InternalDisable() {
    RemoveOne(Lights(), this);
}
void Light::InternalDestroy() {
    RemoveOne(Lights(), this);
}

Light* Light::Main() {
    for (Light* l : Lights()) {
        if (l->enabled) return l;
    }
    return nullptr;
}

void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = {0.45f, 0.45f, 0.5f, 1};
    defaultLightDirection = {0.3f, -0.8f, 0.5f};
}

}  // namespace engine
