#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What a material is drawn with. The backends hold one program per kind.
enum class ShaderKind : uint8_t {
    Lit,          // one directional light + ambient + fog; "_Color", "_MainTex"
    LitFill,      // lit, and the part of the mesh below "_Offset" (0..1 of its height) is "_FillColor"
    Unlit,        // "_Color" x texture x vertex colour, fog
    Transparent,  // unlit, alpha blended, no depth write (particles, text, trails)
    Additive,     // unlit, additive blending (sparks, glows)
    Outline,      // inverted hull: pushed out along normals by "_OutlineWidth", front faces culled, solid
                  // "_Color"
    Gradient,  // unlit backdrop: "_ColorBottom", "_ColorMid", "_ColorTop" up the mesh's v (0, 0.5, 1), no fog
    FogGradient,  // alpha blended haze: "_FogColor" at v = 0 fading to clear at v = 1, no fog
};

const char* ShaderKindName(ShaderKind kind);

// A shader kind with named properties. Getters and setters by name are plain
// functions so a tween can drive them through a getter/setter pair.
class Material {
public:
    Material();
    explicit Material(ShaderKind kind, Color color = Color::White(), std::string name = "Material");
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;
    ShaderKind shader = ShaderKind::Lit;

    // Main colour "_Color"; a shortcut for GetColor/SetColor on that name.
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }

    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;  // white when absent
    void SetColor(std::string_view name, const Color& c);
    float GetFloat(std::string_view name) const;  // 0 when absent
    void SetFloat(std::string_view name, float v);
    uint32_t GetTexture(std::string_view name) const;  // texture registry id, 0 (white) when absent
    void SetTexture(std::string_view name, uint32_t textureId);
    // Tiling (xy) and offset (zw) of a texture, as (1, 1, 0, 0) unless set.
    Vector4 GetTextureScaleOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 tiling);
    void SetTextureOffset(std::string_view name, Vector2 offset);

    // Takes every property of another material and its shader (the name stays).
    void CopyPropertiesFrom(const Material& other);

    // Bumped on every change; backends may cache derived state by it.
    uint32_t Version() const { return version; }
    uint64_t Id() const { return id; }

    bool IsTransparent() const {
        return shader == ShaderKind::Transparent || shader == ShaderKind::Additive ||
               shader == ShaderKind::FogGradient;
    }

private:
    enum class Type : uint8_t { Color, Float, Texture, ScaleOffset };
    struct Property {
        std::string name;
        Type type;
        Vector4 value{0};
        uint32_t texture = 0;
    };
    const Property* Find(std::string_view name, Type type) const;
    Property& FindOrAdd(std::string_view name, Type type);

    std::vector<Property> properties;
    uint32_t version = 1;
    uint64_t id;
};

using MaterialPtr = std::shared_ptr<Material>;

// A new shared material, for builders: MakeMaterial(ShaderKind::Lit, {1, 0, 0}).
MaterialPtr MakeMaterial(ShaderKind kind, Color color = Color::White(), std::string name = "Material");

}  // namespace engine
