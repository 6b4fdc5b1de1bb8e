/*
 * Converts between gate shapes and their names, and dresses a single shape. SetColoredObjectType
 * finds the renderer that SetMaterial later writes to, so SetMaterial does nothing while mesh is
 * null.
 */
#include "crowd/effector_mesh.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"
#include "render/colored_object.h"

namespace effector_shapes {

namespace {
// Indexed by the shape's numeric value, so the order must match the constants in effector_shapes.
constexpr const char* NAMES[COUNT] = {"roundedCube", "sphere", "ring", "gate", "scroll", "cube"};
}

bool FromName(const std::string& name, EffectorShape& out) {
    for (int i = 0; i < COUNT; ++i) {
        if (name == NAMES[i]) {
            out = static_cast<EffectorShape>(i);
            return true;
        }
    }
    return false;
}

const char* Name(EffectorShape s) {
    const int i = static_cast<int>(s);
    // The enum is cast from plain integers, so a value outside 0 to 5 is caught before it indexes
    // the table.
    return i >= 0 && i < COUNT ? NAMES[i] : "unknown";
}

}  // namespace effector_shapes

void EffectorMesh::SetColoredObjectType(ColoredObjectNames coloredObjectName) {
    // Without a separate mesh object, the component's own object is themed.
    engine::GameObject* target = meshObject ? meshObject : &gameObject();
    ColoredObject* colored = target->GetComponent<ColoredObject>();
    if (!colored) colored = &target->AddComponent<ColoredObject>();
    colored->objectName = coloredObjectName;
    colored->SetMaterial();
    mesh = target->GetComponent<engine::Renderer>();
}

bool EffectorMesh::IsShape(EffectorShape s) {
    const bool match = s == shape;
    gameObject().SetActive(match);
    return match;
}

void EffectorMesh::SetMaterial(engine::MaterialPtr m) {
    if (mesh) mesh->SetSharedMaterial(std::move(m));
}
