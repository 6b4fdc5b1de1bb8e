/*
 * Turns a level's scenery section into scene objects in two stages. ReadScenery fills a plain
 * SceneryFields from the JSON, keeping the struct's defaults for absent settings and passing bad
 * values to the reader as failures. BuildScenery runs that same reading on the level's raw data
 * and creates nothing unless the section is present and the reader is still Ok. What it builds
 * hangs under one root object, each visible part put together from a mesh and a material by Piece.
 * The detail shapes and cloud puffs share meshes that outlive a build, while the ground and both
 * tubes are made anew for each level.
 */
#include "content/scenery_builder.h"

#include <cmath>
#include <memory>

#include "content/level_file.h"
#include "content/templates/template_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "render/background_manager.h"
#include "render/cloud_manager.h"

namespace {

// The names IsSceneryShape accepts. A new shape must also go into the error text in ReadObject,
// and into ShapeMesh unless the low-poly sphere suits it, since a name without a branch there
// falls through to that mesh.
constexpr const char* SHAPES[] = {"bush", "stone", "tuft", "pine", "hill", "mountain", "patch"};

// The function-local statics are built on the first call and handed out again on later ones, so
// changing a returned mesh would change every object that uses it. Pine, mountain and tuft are one
// and the same cone, told apart by the object's scale and theme kind.
std::shared_ptr<engine::Mesh> ShapeMesh(const std::string& shape) {
    static const std::shared_ptr<engine::Mesh> bush =
        std::make_shared<engine::Mesh>(engine::Primitives::SphereLowPoly(0.5f));
    static const std::shared_ptr<engine::Mesh> cone =
        std::make_shared<engine::Mesh>(engine::Primitives::Cone(0.5f, 1, 7));
    static const std::shared_ptr<engine::Mesh> mound =
        std::make_shared<engine::Mesh>(engine::Primitives::Sphere(0.5f, 10, 6));
    static const std::shared_ptr<engine::Mesh> disc =
        std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(0.5f, 0.04f, 10));
    if (shape == "pine" || shape == "mountain" || shape == "tuft") return cone;
    if (shape == "hill") return mound;
    if (shape == "patch") return disc;
    return bush;  // bush, stone
}

// An open tube seen from inside, v running 0 at its foot to 1 at its top: the sky and the haze.
std::shared_ptr<engine::Mesh> Tube(float radius, float height, int segments, const char* name) {
    auto m = std::make_shared<engine::Mesh>(name);
    // Runs to segments inclusive: the last column repeats the first one's place but carries u = 1
    // instead of 0. Without it the closing strip would run u back down to 0 across its width. 40
    // segments give 41 columns and 82 vertices.
    for (int i = 0; i <= segments; ++i) {
        const float a = engine::Mathf::PI * 2 * static_cast<float>(i) / static_cast<float>(segments);
        const engine::Vector3 dir{std::sin(a), 0, std::cos(a)};
        for (int k = 0; k < 2; ++k) {
            m->positions.push_back(dir * radius + engine::Vector3(0, k * height, 0));
            m->normals.push_back(-dir);
            m->uvs.push_back({static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(k)});
        }
    }
    for (int i = 0; i < segments; ++i) {
        // Column i owns vertex 2i at the foot and 2i + 1 at the top, so a + 2 and a + 3 belong to
        // the next column. For i = 0 the triangles are 0, 1, 3 and 0, 3, 2, whose winding agrees
        // with the inward normals; swapping two indices would turn a face outward.
        const uint32_t a = static_cast<uint32_t>(i * 2);
        for (uint32_t idx : {a, a + 1, a + 3, a, a + 3, a + 2})
            m->indices.push_back(idx);
    }
    m->MarkChanged();
    return m;
}

// Sets no transform: the caller places the returned object or, as with the sky and haze tubes,
// places its parent instead.
engine::GameObject& Piece(engine::Scene& scene, engine::Transform& parent, const char* name,
                          std::shared_ptr<engine::Mesh> mesh, engine::MaterialPtr material) {
    engine::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

// Reads one entry of either list. For a cloud, kind, shape and yaw are not read and keep their
// defaults. Apart from an entry that is no object, a problem does not stop the reading, so one
// pass can report several; the result may then hold refused values and counts only while the
// reader is Ok.
SceneryObject ReadObject(LevelFieldReader& r, const nlohmann::json& o, const std::string& path, bool cloud) {
    SceneryObject obj;
    if (!o.is_object()) {
        r.Fail(path, "must be an object");
        return obj;
    }
    if (!cloud) {
        const std::string kind = r.String(o, path, "kind", "");
        auto k = colored_object_names::FromName(kind);
        if (!k) {
            r.Fail(LevelFieldReader::Join(path, "kind"),
                   "must name a kind of themed object, not \"" + kind + "\"");
        } else {
            obj.kind = *k;
        }
        obj.shape = r.String(o, path, "shape", "bush");
        if (!IsSceneryShape(obj.shape))
            r.Fail(LevelFieldReader::Join(path, "shape"),
                   "must be bush, stone, tuft, pine, hill, mountain or patch, not \"" + obj.shape + "\"");
        obj.yaw = r.Float(o, path, "yaw", 0, -360, 360);
    }
    obj.position = r.Vec3(o, path, "position", {0, 0, 0}, true);
    obj.scale = r.Vec3(o, path, "scale", {1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        // Both range tests are negated so that NaN, which fails every comparison, is refused too.
        // They run per axis: x = 3000 and z = 2500 call Fail twice with the same path. Exactly
        // 2000 passes, a scale of 0 does not.
        if (!(std::fabs(obj.position[i]) <= 2000))
            r.Fail(LevelFieldReader::Join(path, "position"), "must lie within 2000 units");
        if (!(obj.scale[i] > 0 && obj.scale[i] <= 500))
            r.Fail(LevelFieldReader::Join(path, "scale"), "must be above 0 and at most 500");
    }
    return obj;
}

}  // namespace

bool IsSceneryShape(const std::string& shape) {
    for (const char* s : SHAPES) {
        if (shape == s) return true;
    }
    return false;
}

SceneryFields ReadScenery(LevelFieldReader& r) {
    SceneryFields f;
    const nlohmann::json& root = r.Root();
    if (!root.is_object()) return f;
    const nlohmann::json* s = r.Object(root, "", "scenery", false);
    if (!s) return f;
    // Set before the contents are checked, so present alone does not mean valid; callers need the
    // reader's Ok as well.
    f.present = true;
    const std::string p = "scenery";
    if (const nlohmann::json* g = r.Object(*s, p, "ground", false)) {
        // The field's current value is the fallback, which keeps the defaults in one place, the
        // SceneryFields struct. In groundSize, y holds the depth.
        f.groundCenter = r.Vec3(*g, "scenery.ground", "position", f.groundCenter);
        f.groundSize.x = r.Float(*g, "scenery.ground", "width", f.groundSize.x, 1, 4000);
        f.groundSize.y = r.Float(*g, "scenery.ground", "depth", f.groundSize.y, 1, 4000);
    }
    if (const nlohmann::json* sky = r.Object(*s, p, "sky", false)) {
        f.skyCenter = r.Vec3(*sky, "scenery.sky", "position", f.skyCenter);
        f.skyRadius = r.Float(*sky, "scenery.sky", "radius", f.skyRadius, 10, 900);
        f.skyHeight = r.Float(*sky, "scenery.sky", "height", f.skyHeight, 1, 4000);
        f.hazeRadius = r.Float(*sky, "scenery.sky", "hazeRadius", f.hazeRadius, 10, 900);
        f.hazeHeight = r.Float(*sky, "scenery.sky", "hazeHeight", f.hazeHeight, 1, 1000);
    }
    if (const nlohmann::json* list = r.Array(*s, p, "objects", false)) {
        // Reading stops at 400 entries however long the list is, and the length check below then
        // reports the excess: a list of 401 has 400 entries read and one failure added for its
        // length.
        for (size_t i = 0; i < list->size() && i < 400; ++i)
            f.objects.push_back(
                ReadObject(r, (*list)[i], "scenery.objects[" + std::to_string(i) + "]", false));
        if (list->size() > 400) r.Fail("scenery.objects", "must hold at most 400 objects");
    }
    if (const nlohmann::json* list = r.Array(*s, p, "clouds", false)) {
        for (size_t i = 0; i < list->size() && i < 50; ++i)
            f.clouds.push_back(ReadObject(r, (*list)[i], "scenery.clouds[" + std::to_string(i) + "]", true));
        if (list->size() > 50) r.Fail("scenery.clouds", "must hold at most 50 clouds");
    }
    return f;
}

void BuildScenery(engine::Scene& scene, const LevelData& level) {
    LevelFieldReader reader(level.name, level.raw);
    const SceneryFields f = ReadScenery(reader);
    if (!f.present || !reader.Ok()) return;  // checked at load; a level without a world keeps the sky colour

    engine::GameObject& root = scene.CreateObject("Scenery");
    engine::Transform& world = root.transform();

    // The authored looks stand until the theme paints them.
    engine::Transform& ground =
        Piece(scene, world, "Ground",
              std::make_shared<engine::Mesh>(engine::Primitives::Plane(f.groundSize.x, f.groundSize.y)),
              engine::MakeMaterial(engine::ShaderKind::Lit, {0.45f, 0.72f, 0.35f, 1}, "Ground"))
            .transform();
    ground.SetPosition(f.groundCenter);
    templates::Themed(ground.gameObject(), ColoredObjectNames::Ground);

    auto skyMaterial = engine::MakeMaterial(engine::ShaderKind::Gradient, engine::Color::White(), "Backdrop");
    skyMaterial->SetColor(BackgroundManager::COLOR_MID, {0.8f, 0.9f, 0.97f, 1});
    skyMaterial->SetColor("_ColorTop", {0.3f, 0.55f, 0.9f, 1});
    skyMaterial->SetColor("_ColorBottom", {0.8f, 0.9f, 0.97f, 1});
    engine::GameObject& sky = scene.CreateObject("Backdrop", &world);
    // The tube rises from its origin, so it is lowered by half its height to centre it on
    // skyCenter. By default it spans y from -300 to 300.
    sky.transform().SetPosition(f.skyCenter - engine::Vector3(0, f.skyHeight * 0.5f, 0));
    engine::GameObject& skyMesh = Piece(scene, sky.transform(), "BackdropPlane",
                                        Tube(f.skyRadius, f.skyHeight, 40, "Backdrop"), skyMaterial);
    templates::Themed(skyMesh, ColoredObjectNames::Background);

    auto hazeMaterial = engine::MakeMaterial(engine::ShaderKind::FogGradient, engine::Color::White(), "Haze");
    // The same pale blue as the sky's middle and bottom colours, so haze and horizon match before
    // any theme is applied.
    hazeMaterial->SetColor(BackgroundManager::FOG_COLOR, {0.8f, 0.9f, 0.97f, 1});
    engine::GameObject& haze = scene.CreateObject("FogBackdrop", &world);
    // Shares the sky's axis but takes its height from the ground, starting half a unit below it so
    // the foot stays hidden. By default that is -4.5, and the top is at 55.5.
    haze.transform().SetPosition({f.skyCenter.x, f.groundCenter.y - 0.5f, f.skyCenter.z});
    Piece(scene, haze.transform(), "Haze", Tube(f.hazeRadius, f.hazeHeight, 40, "Haze"), hazeMaterial);

    auto& background = root.AddComponent<BackgroundManager>();
    background.planeBackground = &sky;
    background.fogBackground = &haze;

    engine::GameObject& details = scene.CreateObject("Details", &world);
    for (const SceneryObject& o : f.objects) {
        // Objects of one shape share a mesh, but each gets a material of its own, as two of them
        // may name different theme kinds.
        engine::GameObject& go =
            Piece(scene, details.transform(), o.shape.c_str(), ShapeMesh(o.shape),
                  engine::MakeMaterial(engine::ShaderKind::Lit, {0.4f, 0.6f, 0.35f, 1}, o.shape));
        go.transform().SetPosition(o.position);
        go.transform().SetEulerAngles({0, o.yaw, 0});
        go.transform().SetLocalScale(o.scale);
        templates::Themed(go, o.kind);
    }

    if (!f.clouds.empty()) {
        static const auto puff = std::make_shared<engine::Mesh>(engine::Primitives::Sphere(0.5f, 10, 6));
        static const auto white = engine::MakeMaterial(engine::ShaderKind::Unlit, {1, 1, 1, 1}, "Cloud");
        engine::GameObject& sky2 = scene.CreateObject("Clouds", &world);
        auto& clouds = sky2.AddComponent<CloudManager>();
        clouds.minMaxCloudSpeeds = f.cloudSpeeds;
        for (const SceneryObject& c : f.clouds) {
            engine::GameObject& cloud = scene.CreateObject("Cloud", &sky2.transform());
            cloud.transform().SetPosition(c.position);
            // Three puffs: a wide middle one between two smaller ones.
            const engine::Vector3 puffs[3][2] = {{{0, 0, 0}, {1.6f, 1, 1}},
                                                 {{-0.8f, -0.15f, 0.1f}, {1, 0.7f, 0.8f}},
                                                 {{0.75f, -0.1f, -0.1f}, {1.1f, 0.8f, 0.9f}}};
            for (const auto& pf : puffs) {
                engine::GameObject& part = Piece(scene, cloud.transform(), "Puff", puff, white);
                // Only the x scale sizes a cloud, evenly on all axes. At scale 10 the middle puff
                // is scaled 16 by 10 by 10 and the left one sits at (-8, -1.5, 1).
                part.transform().SetLocalPosition(pf[0] * c.scale.x);
                part.transform().SetLocalScale(pf[1] * c.scale.x);
            }
            // The list takes the parent, so moving that one transform carries all three puffs
            // along.
            clouds.clouds.emplace_back(&cloud.transform());
        }
    }
}
