/*
 * Each late update derives the backing's visibility, size, rotation and position from the label
 * and the main camera. Nothing is kept between frames, so a changed text or scale shows on the
 * next pass.
 */
#include "render/label_backing.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"

void LabelBacking::LateUpdate() {
    // Only a window shows it; headless play leaves the label alone.
    engine::Graphics* graphics = engine::Graphics::Get();
    engine::Camera* cam = engine::Camera::main();
    engine::TextMesh* text = label.Get();
    engine::Transform* back = backing.Get();
    if (!graphics || graphics->IsHeadless() || !cam || !text || !back) return;
    const bool shown = text->IsEnabled() && text->gameObject().ActiveInHierarchy() && !text->text.empty();
    if (auto* r = back->gameObject().GetComponent<engine::Renderer>()) r->SetEnabled(shown);
    if (!shown) return;
    const engine::Bounds& b = text->GetMesh().GetBounds();
    const engine::Vector3 s = text->transform().GetLossyScale();
    // At least 0.6 of a character wide before padding. With characterSize 1, scale 1 and padding
    // 0.7, a text 2 wide gives 2.7, and one 0.3 wide gives 0.6 + 0.7 = 1.3.
    const float width = std::max(b.Size().x, text->characterSize * 0.6f) * s.x + padding.x;
    const float height = text->characterSize * s.y + padding.y;
    const engine::Quaternion facing = cam->transform().GetRotation();
    back->SetRotation(facing);
    // Just behind the label as the camera sees it, so the two never fight over depth.
    back->SetPosition(text->transform().GetPosition() +
                      facing * engine::Vector3(b.center.x * s.x, b.center.y * s.y, 0.05f));
    // The parent's scale multiplies the local one, so it is divided out: a width of 2.7 under a
    // parent scaled 2 needs 1.35. The floor of 1e-4 avoids dividing by zero.
    const engine::Vector3 parent =
        back->GetParent() ? back->GetParent()->GetLossyScale() : engine::Vector3(1, 1, 1);
    back->SetLocalScale({width / std::max(parent.x, 1e-4f), height / std::max(parent.y, 1e-4f), 1});
}
