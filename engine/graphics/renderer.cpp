#include "engine/graphics/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::vector<Renderer*>& Renderers() {
    // Never destroyed: objects that die during static destruction still unregister safely.
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    return Renderers();
}

void Renderer::InternalEnable() {
    auto& list = Renderers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Renderer::InternalDisable() {
    std::erase(Renderers(), this);
}
void Renderer::InternalDestroy() {
    std::erase(Renderers(), this);
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    materialPtr = std::move(m);
    ownsInstance = false;
}

Material& Renderer::material() {
    if (!ownsInstance) {
        materialPtr = materialPtr ? std::make_shared<Material>(*materialPtr) : std::make_shared<Material>();
        if (materialPtr->name.find(" (Instance)") == std::string::npos) materialPtr->name += " (Instance)";
        ownsInstance = true;
    }
    return *materialPtr;
}

const Material& Renderer::DrawMaterial() const {
    static const Material fallback(ShaderKind::Lit, Color{1, 0, 1, 1}, "Missing");
    return materialPtr ? *materialPtr : fallback;
}

const Material& Renderer::DefaultTransparent() {
    static const Material m(ShaderKind::Transparent, Color::White(), "Default-Transparent");
    return m;
}

void MeshRenderer::Collect(RenderQueue& queue) {
    if (!filter) filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    queue.Add(*filter->mesh, DrawMaterial(), transform().LocalToWorldMatrix(), instanceValue);
}

}  // namespace engine
