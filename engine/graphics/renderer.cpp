#include "engine/graphics/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/static_batching.h"

namespace engine {
namespace {
// The drawn renderers by activation order. A renderer that leaves becomes a
// hole, closed the next time the list is read, so leaving costs a search and
// no shifting (a level's thousands of pooled people leave together).
struct RendererList {
    std::vector<Renderer*> list;
    std::vector<uint64_t> orders;  // beside list
    bool holes = false;
    uint64_t nextOrder = 1;
};
RendererList& Renderers() {
    // Never destroyed: objects that die during static destruction still unregister safely.
    static auto* list = new RendererList();
    return *list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    RendererList& r = Renderers();
    if (r.holes) {
        size_t out = 0;
        for (size_t i = 0; i < r.list.size(); ++i) {
            if (!r.list[i]) continue;
            r.list[out] = r.list[i];
            r.orders[out] = r.orders[i];
            ++out;
        }
        r.list.resize(out);
        r.orders.resize(out);
        r.holes = false;
    }
    return r.list;
}

void Renderer::Join() {
    RendererList& r = Renderers();
    // Full but with holes: they are closed rather than the list grown. Nothing reads the list
    // in a run that draws nothing, so without this it grew by every renderer ever switched on.
    if (r.holes && r.list.size() == r.list.capacity()) All();
    auto at = std::upper_bound(r.orders.begin(), r.orders.end(), activationOrder);
    const auto offset = at - r.orders.begin();
    r.orders.insert(at, activationOrder);
    r.list.insert(r.list.begin() + offset, this);
}

void Renderer::Leave() {
    RendererList& r = Renderers();
    auto at = std::lower_bound(r.orders.begin(), r.orders.end(), activationOrder);
    const auto offset = at - r.orders.begin();
    if (at != r.orders.end() && *at == activationOrder && r.list[static_cast<size_t>(offset)] == this) {
        r.list[static_cast<size_t>(offset)] = nullptr;
        r.holes = true;
    }
}

void Renderer::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!active) return;
    if (value) {
        Join();
    } else {
        Leave();
    }
}

void Renderer::InternalEnable() {
    if (active) return;
    active = true;
    activationOrder = Renderers().nextOrder++;
    if (enabled) Join();
}
void Renderer::InternalDisable() {
    if (!active) return;
    active = false;
    if (enabled) Leave();
}
void Renderer::InternalDestroy() {
    InternalDisable();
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
    // The batch first looks at its members, so one that just moved away draws itself this very frame.
    if (StaticBatch* batch = staticBatch.Get()) {
        batch->RefreshOnce();
        if (staticBatch) return;
    }
    if (!filter) filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    queue.Add(*filter->mesh, DrawMaterial(), transform().LocalToWorldMatrix(), instanceValue);
}

}  // namespace engine
