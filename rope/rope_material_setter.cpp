#include "rope/rope_material_setter.h"

#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "frame/game_config.h"
#include "meta/material_shop_option_setter.h"
#include "render/colored_object.h"

void RopeMaterialSetter::Init() {
    highThreshold = GameConfig::NEWBETTERFPS ? GameConfig::ROPETHRESHOLDTENSIONBETTERFPS
                                             : GameConfig::ROPETHRESHOLDTENSION;
    midThreshold = highThreshold - 0.1f;
    lowThreshold = highThreshold - 0.2f;

    // The selected rope skin, with the theme switched off so that it does not
    // paint over it; the theme's rope without the item shop, or for a skin that
    // has no material of its own (the default).
    ColoredObject* themed = GetComponent<ColoredObject>();
    MaterialShopOptionSetter* skin =
        GameConfig::ITEMSHOP ? GetComponent<MaterialShopOptionSetter>() : nullptr;
    if (skin && skin->GetCurrentItemDetail().itemMaterial) {
        if (themed) themed->SetEnabled(false);
        skin->SetValue();
    } else if (themed) {
        themed->SetMaterial();
    }

    ropeMesh = GetComponent<engine::Renderer>();
    if (ropeMesh) {
        // Tinting works on this rope's own copy, never on a material other objects share.
        activeMaterial = ropeMesh->sharedMaterial()
                             ? std::make_shared<engine::Material>(*ropeMesh->sharedMaterial())
                             : engine::MakeMaterial(engine::ShaderKind::Lit);
        ropeMesh->SetSharedMaterial(activeMaterial);
        startColor = activeMaterial->color();
    }
    ropeColorDic[RopeStretchState::none] = startColor;
    ropeColorDic[RopeStretchState::low] = engine::Color{1, 0.5f, 0.5f, 1};
    ropeColorDic[RopeStretchState::mid] = engine::Color{1, 0, 0, 1};
    ropeColorDic[RopeStretchState::high] = engine::Color{0, 0, 0, 1};
}

engine::Color RopeMaterialSetter::TintColor(RopeStretchState state) const {
    auto it = ropeColorDic.find(state);
    return it != ropeColorDic.end() ? it->second : startColor;
}

void RopeMaterialSetter::SetActiveColor() {
    if (ropeMesh && activeMaterial) ropeMesh->SetSharedMaterial(activeMaterial);
    standby = false;
}

void RopeMaterialSetter::SetStandByColor() {
    colorTween.Kill();
    if (ropeMesh && standByColor) ropeMesh->SetSharedMaterial(standByColor);
    standby = true;
}

void RopeMaterialSetter::SetInactiveColor() {
    colorTween.Kill();
    if (ropeMesh && inActiveMaterial) ropeMesh->SetSharedMaterial(inActiveMaterial);
    standby = false;
}

void RopeMaterialSetter::TweenColor(const engine::Color& to) {
    if (!activeMaterial) return;
    // One tint at a time: an older tween still running would fight the new one.
    colorTween.Kill();
    // The tween holds a plain pointer (a shared one in its callbacks would be allocated with every
    // tint); the material it tints is kept alive here until the next tint.
    tintedMaterial = activeMaterial;
    engine::Material* material = tintedMaterial.get();
    colorTween = engine::Tweens::To<engine::Color>([material] { return material->color(); },
                                                   [material](engine::Color c) { material->SetMainColor(c); },
                                                   to, colorChangeTime)
                     ->SetTarget(this);
}

void RopeMaterialSetter::ChangeColorWithTension(bool ropeTooTense, float t, bool colliding) {
    if (standby) return;
    if (!GameConfig::LIMITEDROPE) {
        if (ropeTooTense && !stretched) {
            TweenColor(engine::Color{1, 0, 0, 1});
            stretched = true;
        } else if (!ropeTooTense && stretched) {
            TweenColor(startColor);
            stretched = false;
        }
        return;
    }
    RopeStretchState step = RopeStretchState::none;
    if (colliding) {
        if (t < lowThreshold) {
            step = RopeStretchState::none;
        } else if (t < midThreshold) {
            step = RopeStretchState::low;
        } else if (t < highThreshold) {
            step = RopeStretchState::mid;
        } else {
            step = RopeStretchState::high;
        }
    }
    if (step == ropeStretchState) return;
    ropeStretchState = step;
    TweenColor(TintColor(step));
}

void RopeMaterialSetter::OnDestroy() {
    colorTween.Kill();
}
