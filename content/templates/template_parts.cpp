#include "content/templates/template_parts.h"

#include "engine/core/world.h"
#include "engine/graphics/text_mesh.h"
#include "render/colored_object.h"

namespace templates {

engine::TextMesh& Label(engine::GameObject& parent, const char* name, engine::Vector3 at, float size) {
    engine::GameObject& go = engine::CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    auto& text = go.AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.faceCamera = true;
    return text;
}

void Themed(engine::GameObject& go, ColoredObjectNames kind) {
    go.AddComponent<ColoredObject>().objectName = kind;
}

}  // namespace templates
