/*
 * Keeps a material's settings as a short list of typed, named entries that is searched from the
 * front on each access. Reads go through a lookup that may find nothing and then return a default,
 * while writes go through one that creates the entry. Each write also raises the version, and a
 * material's id never changes after construction, so the pair tells whether state derived from it
 * is still current.
 */
#include "engine/graphics/material.h"

namespace engine {
namespace {
// Ids start at 1 and are not reused, so 0 never names a material.
uint64_t NextMaterialId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "Lit";
        case ShaderKind::LitFill:
            return "LitFill";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::Transparent:
            return "Transparent";
        case ShaderKind::Additive:
            return "Additive";
        case ShaderKind::Outline:
            return "Outline";
        case ShaderKind::Gradient:
            return "Gradient";
        case ShaderKind::FogGradient:
            return "FogGradient";
    }
    return "?";
}

Material::Material() : id(NextMaterialId()) {
    SetColor("_Color", Color::White());
}

Material::Material(ShaderKind kind, Color c, std::string n)
    : name(std::move(n)), shader(kind), id(NextMaterialId()) {
    SetColor("_Color", c);
    // Gives a new outline a visible width; an absent float would read as 0.
    if (kind == ShaderKind::Outline) SetFloat("_OutlineWidth", 0.03f);
}

// A copied material is a separate material (its own id), as an instance made for one renderer is.
Material::Material(const Material& o)
    : name(o.name), shader(o.shader), properties(o.properties), id(NextMaterialId()) {}

// Assignment keeps this object's own id and raises its version instead, since it is still the same
// material with new contents.
Material& Material::operator=(const Material& o) {
    if (this == &o) return *this;
    name = o.name;
    shader = o.shader;
    properties = o.properties;
    ++version;
    return *this;
}

void Material::CopyPropertiesFrom(const Material& o) {
    shader = o.shader;
    // Replaces the whole list, so entries that only this material had are gone and read as
    // defaults again.
    properties = o.properties;
    ++version;
}

const Material::Property* Material::Find(std::string_view n, Type type) const {
    for (const auto& p : properties) {
        // Name and type must both match, so one name can hold a texture and its tiling and offset
        // as two separate entries.
        if (p.type == type && p.name == n) return &p;
    }
    return nullptr;
}

// The reference points into the vector, so it holds only until another entry is added or the list
// is replaced.
Material::Property& Material::FindOrAdd(std::string_view n, Type type) {
    for (auto& p : properties) {
        if (p.type == type && p.name == n) return p;
    }
    properties.push_back(
        {std::string(n), type, type == Type::ScaleOffset ? Vector4(1, 1, 0, 0) : Vector4(0), 0});
    return properties.back();
}

// Matches the name under any type, so a true result doesn't mean that a getter for one particular
// type will find a value.
bool Material::HasProperty(std::string_view n) const {
    for (const auto& p : properties) {
        if (p.name == n) return true;
    }
    return false;
}

Color Material::GetColor(std::string_view n) const {
    const Property* p = Find(n, Type::Color);
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::White();
}

void Material::SetColor(std::string_view n, const Color& c) {
    FindOrAdd(n, Type::Color).value = Vector4(c.r, c.g, c.b, c.a);
    ++version;
}

float Material::GetFloat(std::string_view n) const {
    const Property* p = Find(n, Type::Float);
    return p ? p->value.x : 0.0f;
}

void Material::SetFloat(std::string_view n, float v) {
    FindOrAdd(n, Type::Float).value.x = v;
    // Raised even when the new value equals the old one, so setting a property each frame looks
    // like a change each frame.
    ++version;
}

uint32_t Material::GetTexture(std::string_view n) const {
    const Property* p = Find(n, Type::Texture);
    return p ? p->texture : 0;
}

void Material::SetTexture(std::string_view n, uint32_t t) {
    FindOrAdd(n, Type::Texture).texture = t;
    ++version;
}

Vector4 Material::GetTextureScaleOffset(std::string_view n) const {
    const Property* p = Find(n, Type::ScaleOffset);
    return p ? p->value : Vector4(1, 1, 0, 0);
}

void Material::SetTextureScale(std::string_view n, Vector2 tiling) {
    Property& p = FindOrAdd(n, Type::ScaleOffset);
    p.value.x = tiling.x;
    p.value.y = tiling.y;
    ++version;
}

void Material::SetTextureOffset(std::string_view n, Vector2 offset) {
    Property& p = FindOrAdd(n, Type::ScaleOffset);
    p.value.z = offset.x;
    p.value.w = offset.y;
    ++version;
}

MaterialPtr MakeMaterial(ShaderKind kind, Color color, std::string name) {
    return std::make_shared<Material>(kind, color, std::move(name));
}

}  // namespace engine
