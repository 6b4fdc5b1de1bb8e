#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/render_queue.h"

namespace engine {

class StaticBatch;

// Base of everything that puts geometry on screen. A renderer either shares a
// material with others (sharedMaterial) or owns an instance of its own: the
// first call of material() copies the shared one, after which changes through
// material() affect this renderer only.
class Renderer : public Component {
public:
    void SetEnabled(bool value);
    bool IsEnabled() const { return enabled; }

    const MaterialPtr& sharedMaterial() const { return materialPtr; }
    void SetSharedMaterial(MaterialPtr m);
    Material& material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    bool OwnsMaterialInstance() const { return ownsInstance; }

    // The per-instance "_Color" brightening of this renderer's draws, as the
    // instanced crowd has per person (a flash without a material instance).
    Vector4 instanceValue{0};

    // Every enabled renderer on an active object, in the order their objects
    // became active (switching a renderer off and on keeps its place).
    static const std::vector<Renderer*>& All();

    // Adds this frame's draws. Called for enabled renderers on active objects.
    virtual void Collect(RenderQueue& queue) = 0;

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;
    // The material to draw with: the instance if any, else the shared one, else a default.
    const Material& DrawMaterial() const;
    const Material& DrawMaterialOr(const Material& fallback) const {
        return materialPtr ? *materialPtr : fallback;
    }
    // White, alpha blended, vertex coloured: what strips, particles and text draw with by default.
    static const Material& DefaultTransparent();

private:
    void Join();
    void Leave();

    MaterialPtr materialPtr;
    bool ownsInstance = false;
    bool enabled = true;
    bool active = false;           // between InternalEnable and InternalDisable
    uint64_t activationOrder = 0;  // the place in All()
};

// The mesh a MeshRenderer draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Renderer {
public:
    void Collect(RenderQueue& queue) override;

    // Drawn by a static batch instead of by itself (see StaticBatchingUtility).
    bool isPartOfStaticBatch() const { return staticBatch.Get() != nullptr; }

private:
    friend class StaticBatch;
    Ref<MeshFilter> filter;
    Ref<StaticBatch> staticBatch;
};

}  // namespace engine
