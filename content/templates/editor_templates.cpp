/*
 * Builds three placeable objects for level editing, each as a named template whose lambda fills an
 * empty root. The lambdas share one order: name the root, hang mesh children on it through Part,
 * then call Mark for the kind, the pick box and the dragging. Meshes are generated anew for each
 * object, while materials come from one list kept for the whole run.
 */
#include "content/templates/editor_templates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "frame/drag_mouse_to_move.h"
#include "frame/editor_object.h"

namespace templates {
namespace {

// Shared materials, so placed objects of a kind can share a static batch.
engine::MaterialPtr Material(engine::Color c, const char* name) {
    // One material per name for the whole run.
    static std::vector<std::pair<std::string, engine::MaterialPtr>> made;
    // The search goes by name alone, so a name that is already in the list returns its first
    // material, whatever colour is passed this time.
    for (auto& [n, m] : made) {
        if (n == name) return m;
    }
    made.emplace_back(name, engine::MakeMaterial(engine::ShaderKind::Lit, c, name));
    return made.back().second;
}

void Part(engine::GameObject& root, const char* name, engine::Mesh mesh, engine::Vector3 at,
          const engine::MaterialPtr& material) {
    engine::GameObject& part = engine::CreateGameObject(name, &root.transform());
    part.transform().SetLocalPosition(at);
    part.AddComponent<engine::MeshFilter>().mesh = std::make_shared<engine::Mesh>(std::move(mesh));
    part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

void Mark(engine::GameObject& root, PrefabType type, engine::Vector3 pickSize) {
    root.AddComponent<EditorObject>().data.prefabType = type;
    auto& pick = root.AddComponent<engine::BoxCollider>();
    pick.isTrigger = true;
    pick.size = pickSize;
    // Half the height lifts the box onto the ground: a pickSize.y of 6.3 puts the centre at 3.15
    // and the box from 0 to 6.3.
    pick.center = engine::Vector3(0, pickSize.y * 0.5f, 0);
    root.AddComponent<DragMouseToMove>();
}

}  // namespace

engine::Template EditorProp() {
    return {"EditorProp", [](engine::GameObject& root) {
                root.name = "Prop";
                Part(root, "Crate", engine::Primitives::RoundedBox({1.2f, 1.2f, 1.2f}, 0.08f, 1),
                     {0, 0.6f, 0}, Material({0.72f, 0.5f, 0.28f, 1}, "EditorCrate"));
                Mark(root, PrefabType::prop, {1.3f, 1.3f, 1.3f});
            }};
}

engine::Template EditorTower() {
    return {"EditorTower", [](engine::GameObject& root) {
                root.name = "Tower";
                Part(root, "Body", engine::Primitives::Cylinder(1.1f, 4.5f, 16), {0, 2.25f, 0},
                     Material({0.78f, 0.76f, 0.72f, 1}, "EditorStone"));
                // The roof sits at the body's full height, and 4.5 plus its own 1.8 gives the 6.3
                // used for the pick box below. Change these together.
                Part(root, "Roof", engine::Primitives::Cone(1.45f, 1.8f, 16), {0, 4.5f, 0},
                     Material({0.75f, 0.25f, 0.22f, 1}, "EditorRoof"));
                Mark(root, PrefabType::tower, {2.4f, 6.3f, 2.4f});
            }};
}

engine::Template EditorRunpoint() {
    return {"EditorRunpoint", [](engine::GameObject& root) {
                root.name = "Runpoint";
                Part(root, "Disc", engine::Primitives::Cylinder(0.9f, 0.12f, 20), {0, 0.06f, 0},
                     Material({1, 0.82f, 0.2f, 1}, "EditorMarker"));
                Part(root, "Pole", engine::Primitives::Cylinder(0.06f, 2.2f, 8), {0, 1.1f, 0},
                     Material({0.95f, 0.95f, 0.95f, 1}, "EditorPole"));
                // At x 0.4 a flag 0.8 wide starts at the pole's axis, and its top edge at 2.15
                // stays just under the pole's 2.2.
                Part(root, "Flag", engine::Primitives::Box({0.8f, 0.5f, 0.05f}), {0.4f, 1.9f, 0},
                     Material({0.2f, 0.6f, 1, 1}, "EditorFlag"));
                Mark(root, PrefabType::runpoint, {1.9f, 2.3f, 1.9f});
            }};
}

}  // namespace templates
