/*
 * Builds small reusable pieces onto game objects: text labels, a flat splat, a theme mark and a
 * particle burst. The public functions take an object from the caller, set the authored values
 * and, apart from the theme mark, return the new component so that the caller can adjust it
 * further. The splat mesh and the label backing's quad and material are made once and shared, so a
 * change to one of them shows on every object that uses it.
 */
#include "content/templates/template_parts.h"

#include <cmath>
#include <memory>
#include "engine/core/world.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/graphics/texture_registry.h"
#include "render/colored_object.h"
#include "render/label_backing.h"
#include "render/splatter.h"

namespace templates {

// Writes no text itself; the caller fills the returned component. CountLabel starts from this and
// adds the backing.
engine::TextMesh& Label(engine::GameObject& parent, const char* name, engine::Vector3 at, float size) {
    engine::GameObject& go = engine::CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    auto& text = go.AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.faceCamera = true;
    return text;
}

// The backing is a sibling of the label at the same local position, not its child, and
// LabelBacking is given both. The name "Count" gives a second child called "CountBacking".
engine::TextMesh& CountLabel(engine::GameObject& parent, const char* name, engine::Vector3 at, float size) {
    engine::TextMesh& text = Label(parent, name, at, size);
    engine::GameObject& back = engine::CreateGameObject(std::string(name) + "Backing", &parent.transform());
    back.transform().SetLocalPosition(at);
    static const auto quad = std::make_shared<engine::Mesh>(engine::Primitives::Quad(1, 1));
    // Made on the first call and kept for the rest of the run. The "pill" texture is looked up
    // just that once, so it must be registered before the first count label is built.
    static const engine::MaterialPtr pill = [] {
        auto m = engine::MakeMaterial(engine::ShaderKind::Transparent, {0.06f, 0.08f, 0.18f, 0.72f},
                                      "CountBacking");
        m->SetTexture("_MainTex", engine::TextureRegistry::FindByName("pill"));
        return m;
    }();
    back.AddComponent<engine::MeshFilter>().mesh = quad;
    back.AddComponent<engine::MeshRenderer>().SetSharedMaterial(pill);
    auto& backing = text.gameObject().AddComponent<LabelBacking>();
    backing.label = &text;
    backing.backing = &back.transform();
    return text;
}

namespace {

// A flat blot with uneven lobes, in the xy plane facing -z like a quad.
std::shared_ptr<engine::Mesh> SplatMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>("Splat");
        constexpr int RIM = 14;
        m->positions.push_back({0, 0, 0});
        for (int i = 0; i < RIM; ++i) {
            const float a = engine::Mathf::PI * 2 * static_cast<float>(i) / RIM;
            // Even points start from 0.5 and odd ones from 0.3, and the last term adds 0, 0.06 or
            // 0.12 in turn. Points 0 to 3 get 0.5, 0.36, 0.62 and 0.3, so the blot looks irregular
            // yet is the same on each run.
            const float r = (i % 2 == 0 ? 0.5f : 0.3f) + 0.06f * static_cast<float>((i * 7) % 3);
            m->positions.push_back({r * std::cos(a), r * std::sin(a), 0});
        }
        for (size_t i = 0; i < m->positions.size(); ++i) {
            m->normals.push_back({0, 0, -1});
            m->uvs.push_back({m->positions[i].x + 0.5f, m->positions[i].y + 0.5f});
        }
        for (int i = 0; i < RIM; ++i) {
            m->indices.push_back(0);
            m->indices.push_back(static_cast<uint32_t>(1 + i));
            // The modulo closes the fan: for i = 13 the triangle is 0, 14, 1. Without it the index
            // would be 15, one past the last vertex.
            m->indices.push_back(static_cast<uint32_t>(1 + (i + 1) % RIM));
        }
        m->MarkChanged();
        return m;
    }();
    return mesh;
}

}  // namespace

Splatter& SplatChild(engine::GameObject& parent, const engine::MaterialPtr& material) {
    engine::GameObject& go = engine::CreateGameObject("Splat", &parent.transform());
    go.transform().SetLocalPosition({0, 0.03f, 0});
    go.transform().SetLocalEulerAngles({90, 0, 0});  // the blot's plane on the ground, facing up
    // The splat is hidden twice over, by zero scale here and by the disabled renderer below; both
    // must change before it can be seen.
    go.transform().SetLocalScale({0, 0, 0});
    go.AddComponent<engine::MeshFilter>().mesh = SplatMesh();
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    r.SetEnabled(false);
    return go.AddComponent<Splatter>();
}

// Only records the kind on a new component; no material is touched here.
void Themed(engine::GameObject& go, ColoredObjectNames kind) {
    go.AddComponent<ColoredObject>().objectName = kind;
}

engine::ParticleSystem& Burst(engine::GameObject& go, engine::Color color, float duration, float rate,
                              int maxParticles) {
    auto& burst = go.AddComponent<engine::ParticleSystem>();
    burst.playOnAwake = false;
    burst.looping = false;
    burst.duration = duration;
    burst.rateOverTime = rate;
    burst.maxParticles = maxParticles;
    burst.coneAngle = 180;
    burst.startColor = engine::MinMaxGradient(color);
    return burst;
}

}  // namespace templates
