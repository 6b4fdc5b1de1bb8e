/*
 * Reads the live scene and writes what it shows as one JSON object. The phase, the screen size and
 * the HUD's edge need no camera; with a main camera, texts and tower parts are projected to pixel
 * rectangles, and the ground colour is worked out from material, light and fog rather than read
 * from the picture. Nothing is kept between calls, so the report describes the moment of the call
 * and belongs right after the frame's step. The engine's screen y grows upwards and the report's
 * downwards; ToScreen and HudBottom do the flip.
 */
#include "app/ropeslide/screen_report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/tower.h"
#include "battle/tower_part.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_state_manager.h"

namespace {

using engine::Vector3;

Vector3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

// The order of the tests decides: an active win panel beats a revealed tower, and that beats the
// game state. A Battle state with the tower already revealed therefore reads "tower", not "fight".
const char* PhaseName() {
    for (const char* panel : {"WinPanel", "PredictionWinPanel"}) {
        if (engine::GameObject* win = engine::GameObject::Find(panel); win && win->ActiveInHierarchy())
            return "won";
    }
    if (Tower* tower = engine::FindObjectOfType<Tower>(); tower && tower->towerRevealed) return "tower";
    GameStateManager* state = GameStateManager::Instance.Get();
    if (!state) return "none";
    switch (state->gameState) {
        case GameState::DrawRope:
            return "rope";
        case GameState::DrawnRope:
        case GameState::GoingOnRope:
            return "slide";
        case GameState::Battle:
            return "fight";
        case GameState::Tower:
            return "tower";
    }
    return "none";
}

// Pixel from the top-left of a world point; false when it is behind the camera.
bool ToScreen(const engine::Camera& cam, const Vector3& p, float& x, float& y, float& depth) {
    const Vector3 s = cam.WorldToScreenPoint(p);
    // On false, x, y and depth are left unset, so callers must skip the point.
    if (s.z <= cam.nearClipPlane) return false;
    x = s.x;
    // On a screen 960 high, a point at y 900 from the bottom comes out at 60 from the top.
    y = static_cast<float>(engine::Camera::ScreenHeight()) - s.y;
    depth = s.z;
    return true;
}

nlohmann::json Rect(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1, y1};
}

nlohmann::json WorldTexts(const engine::Camera& cam) {
    nlohmann::json out = nlohmann::json::array();
    // Pixels covered by one world unit at depth 1. With a height of 960 and a 60 degree view it is
    // 480 / tan(30°), about 831, so at depth 10 a unit covers about 83 pixels.
    const float focal = static_cast<float>(engine::Camera::ScreenHeight()) * 0.5f /
                        std::tan(cam.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    for (engine::TextMesh* t : engine::FindObjectsOfType<engine::TextMesh>()) {
        // Only texts that face the camera are taken, since one scale for the whole text is enough
        // for them.
        if (!t->IsEnabled() || t->text.empty() || !t->faceCamera) continue;
        const engine::Bounds& b = t->GetMesh().GetBounds();
        const Vector3 scale = t->transform().GetLossyScale();
        float x, y, depth;
        if (!ToScreen(cam, t->transform().GetPosition(), x, y, depth)) continue;
        const float k = focal / depth;
        // The mesh bounds need not be centred on the object's position, so their centre is moved
        // by its scaled offset. Its y is subtracted because up in the mesh is a smaller pixel y.
        const float cx = x + b.center.x * scale.x * k, cy = y - b.center.y * scale.y * k;
        const float hw = b.extents.x * scale.x * k, hh = b.extents.y * scale.y * k;
        // Drops a text only when it lies wholly outside the screen. One cut by an edge keeps its
        // full rectangle, which may have negative coordinates.
        if (cx + hw < 0 || cx - hw > engine::Camera::ScreenWidth() || cy + hh < 0 ||
            cy - hh > engine::Camera::ScreenHeight())
            continue;
        out.push_back({{"text", t->text},
                       {"object", t->gameObject().name},
                       {"rect", Rect(cx - hw, cy - hh, cx + hw, cy + hh)}});
    }
    return out;
}

nlohmann::json TowerRect(const engine::Camera& cam) {
    Tower* tower = engine::FindObjectOfType<Tower>();
    if (!tower) return nullptr;
    // The box starts inside out, so the first projected corner sets all four edges. If no corner
    // is projected, any stays false and the result is null instead of these numbers.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    for (const auto& part : tower->towerParts) {
        if (!part || !part->mesh) continue;
        engine::Renderer* r = part->mesh.Get();
        auto* filter = r->gameObject().GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const engine::Bounds& b = filter->mesh->GetBounds();
        const engine::Matrix4x4 m = r->transform().LocalToWorldMatrix();
        // The three low bits of i pick the sign on each axis: i = 5 is +x, -y, +z. All eight
        // corners are needed because after rotation and perspective any of them can be the
        // outermost.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner =
                b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                   i & 4 ? b.extents.z : -b.extents.z);
            const Vector3 w = Vector3(m * engine::Vector4(corner, 1));
            float x, y, depth;
            // A corner behind the near plane has no usable pixel; the rectangle then covers the
            // remaining corners.
            if (!ToScreen(cam, w, x, y, depth)) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            any = true;
        }
    }
    return any ? Rect(x0, y0, x1, y1) : nlohmann::json(nullptr);
}

// The lowest edge of the level title and the progress strip.
float HudBottom() {
    float bottom = 0;
    for (const char* name : {"LevelText", "LevelProgressBar", "Level3Text"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go || !go->ActiveInHierarchy()) continue;
        for (engine::RectTransform* r : go->GetComponentsInChildren<engine::RectTransform>()) {
            const engine::UIRect rect = r->GetScreenRect();
            // rect.min.y is the lower edge counted from the bottom: 800 on a 960 screen gives 160.
            // The largest value is the lowest edge, and 0 means no such rectangle was found.
            bottom = std::max(bottom, static_cast<float>(engine::Camera::ScreenHeight()) - rect.min.y);
        }
    }
    return bottom;
}

// The ground's colour as the lit shader draws it where the view's lower edge meets it.
nlohmann::json GroundColour(const engine::Camera& cam) {
    engine::GameObject* ground = engine::GameObject::Find("Ground");
    auto* r = ground ? ground->GetComponent<engine::Renderer>() : nullptr;
    if (!r || !r->sharedMaterial()) return nullptr;
    // Through the middle of the screen, 4 pixels above its bottom edge.
    const engine::Ray ray = cam.ScreenPointToRay({engine::Camera::ScreenWidth() * 0.5f, 4});
    const float gy = ground->transform().GetPosition().y;
    // A level or rising ray doesn't meet the ground ahead, and a y near 0 would make the division
    // below blow up.
    if (ray.direction.y >= -1e-4f) return nullptr;
    // From height 6 over ground at 0, a direction y of -0.6 gives -6 / -0.6 = 10 units along the
    // ray.
    const Vector3 hit = ray.GetPoint((gy - ray.origin.y) / ray.direction.y);
    const engine::Color base = r->sharedMaterial()->color();
    Vector3 light = Rgb(engine::RenderSettings::ambientLight);
    if (engine::Light* l = engine::Light::Main()) {
        // The ground's normal is taken as straight up, so this is the downward share of the
        // light's direction: 0.8 for (0, -0.8, 0.6), and 0 for a light shining upwards.
        const float nl =
            std::max(0.0f, glm::dot(Vector3(0, 1, 0), -glm::normalize(l->transform().Forward())));
        light += Rgb(l->color * l->intensity) * nl;
    } else {
        // Without a light object, white light from the default direction stands in; with an upward
        // normal only its y matters.
        light += Vector3(1, 1, 1) *
                 std::max(0.0f, -glm::normalize(engine::RenderSettings::defaultLightDirection).y);
    }
    Vector3 c = Rgb(base) * light;
    if (engine::RenderSettings::fog) {
        const float d = glm::length(hit - cam.transform().GetPosition());
        const float s = engine::RenderSettings::fogEndDistance, e = engine::RenderSettings::fogStartDistance;
        // s is the far fog distance and e the near one, so f is the share of the ground's own
        // colour that remains. With fog from 20 to 60, a hit at 30 gives (60 - 30) / 40 = 0.75.
        // The max keeps equal distances from dividing by zero.
        const float f = std::clamp((s - d) / std::max(s - e, 1e-4f), 0.0f, 1.0f);
        c = glm::mix(Rgb(engine::RenderSettings::fogColor), c, f);
    }
    // Ambient and direct light together can exceed 1, which a pixel can't show.
    return {std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f)};
}

}  // namespace

bool WriteScreenReport(const std::string& path) {
    nlohmann::json j;
    j["phase"] = PhaseName();
    j["screen"] = {engine::Camera::ScreenWidth(), engine::Camera::ScreenHeight()};
    j["hudBottom"] = HudBottom();
    // Without a main camera these four keys are absent, whereas a null "tower" or "ground" means
    // the camera was there but no value could be worked out.
    if (engine::Camera* cam = engine::Camera::main()) {
        const Vector3 p = cam->transform().GetPosition();
        j["camera"] = {p.x, p.y, p.z};
        j["texts"] = WorldTexts(*cam);
        j["tower"] = TowerRect(*cam);
        j["ground"] = GroundColour(*cam);
    }
    std::ofstream out(path);
    out << j.dump(1) << "\n";
    // A file that can't be opened leaves the stream failed, so the write does nothing and the
    // result is false. No folder is created for the path.
    return static_cast<bool>(out);
}
