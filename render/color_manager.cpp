/*
 * Picks a colour theme from the saved level and applies it to the scene's objects, sparks, camera,
 * light and fog. Awake chooses the theme first; Init then fills the material table, collects the
 * active themed objects and calls Paint, which reads both. The material table and the object lists
 * share one slot index per kind, and a negative slot marks a kind that has no place in them.
 */
#include "render/color_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "frame/strings.h"
#include "render/colored_object.h"

engine::Ref<ColorManager> ColorManager::Instance;

int ColorManager::ThemeIndex(int level, int perTheme, int themeCount) {
    if (themeCount <= 0) return -1;
    // The clamps keep the result a valid index: a negative level could give a negative remainder,
    // and a perTheme of 0 would divide by zero.
    const int l = level < 0 ? 0 : level;
    const int p = perTheme < 1 ? 1 : perTheme;
    // With 5 levels per theme and 3 themes, levels 0 to 4 give 0, level 12 gives 2 and level 15
    // wraps round to 0.
    return (l / p) % themeCount;
}

void ColorManager::Awake() {
    if (!Instance) Instance = this;
    if (changeColorBasedOnLevel) ChooseTheme();
    Init();
}

void ColorManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a second one leaves the
    // first in place.
    if (Instance.Get() == this) Instance = nullptr;
}

void ColorManager::ChooseTheme() {
    const int level = engine::PlayerPrefs::GetInt(Strings::LEVEL, 0);
    const int index = ThemeIndex(level, changePerLevels, static_cast<int>(allConfigs.size()));
    if (index < 0) {
        engine::Log::Warning("ColorManager has no themes to choose from; keeping its own");
        return;
    }
    // An empty entry in the list keeps the current colorConfig instead of replacing it with null.
    if (allConfigs[static_cast<size_t>(index)]) colorConfig = allConfigs[static_cast<size_t>(index)];
}

engine::MaterialPtr ColorManager::FindMaterial(ColoredObjectNames objectName) const {
    const int slot = colored_object_names::Slot(objectName);
    return slot < 0 ? nullptr : objectMaterialDic[static_cast<size_t>(slot)];
}

// Returns the same as FindMaterial, null included, but logs a warning when there is no material.
engine::MaterialPtr ColorManager::GetMaterial(ColoredObjectNames objectName) const {
    engine::MaterialPtr m = FindMaterial(objectName);
    if (!m)
        engine::Log::Warning("Material not set for Object Type " +
                             std::string(colored_object_names::Name(objectName)));
    return m;
}

void ColorManager::Init() {
    if (!colorConfig) {
        engine::Log::Warning(
            "Please Set A Color Configuration, You can create a Color Configuration by right Clicking in "
            "Project "
            "Window ScriptableObjects > ColorConfig");
        return;
    }
    // The table is emptied first because the loop below fills only empty slots; materials left
    // from an earlier run would otherwise win over the new theme's.
    for (auto& m : objectMaterialDic)
        m = nullptr;
    for (const ColoredObjectMaterial& row : colorConfig->coloredObjectMaterials) {
        const int slot = colored_object_names::Slot(row.objectName);
        // A kind listed twice keeps its first row.
        if (slot >= 0 && !objectMaterialDic[static_cast<size_t>(slot)])
            objectMaterialDic[static_cast<size_t>(slot)] = row.material;
    }
    for (auto& list : coloredObjects)
        list.clear();
    // The scene's objects are woken after this manager, so "active" is read from the hierarchy.
    for (ColoredObject* o : engine::FindObjectsOfType<ColoredObject>(true)) {
        // Objects that are disabled or inactive now stay out of the lists, so Paint does not reach
        // them until Init has run again.
        if (!o->IsEnabled() || !o->gameObject().ActiveInHierarchy()) continue;
        const int slot = colored_object_names::Slot(o->objectName);
        if (slot >= 0) coloredObjects[static_cast<size_t>(slot)].emplace_back(o);
    }
    sparks = engine::GameObject::FindGameObjectsWithTag("spark");
    Paint();

    // Camera, light and fog each have their own switch; with it off, the scene keeps its own
    // setting.
    if (overrideCameraColors) {
        if (engine::Camera* cam = engine::Camera::main()) {
            cam->backgroundColor = colorConfig->cameraBackgroundColor;
            cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
        }
    }
    if (overrideLightingColors) {
        if (engine::Light* light = engine::Light::Main()) light->color = colorConfig->lightingColor;
    }
    if (setFog) {
        engine::RenderSettings::fog = true;
        engine::RenderSettings::fogEndDistance = fogEndDistance;
        engine::RenderSettings::fogStartDistance = fogStartDistance;
        engine::RenderSettings::fogColor = colorConfig->fogColor;
    }
}

void ColorManager::Paint() {
    for (int slot = 0; slot < colored_object_names::COUNT; ++slot) {
        auto& list = coloredObjects[static_cast<size_t>(slot)];
        // A kind with no object in the scene is not looked up.
        if (list.empty()) continue;
        // Turns the slot back into its kind: slot 0 is the kind whose value is FIRST.
        const auto kind = static_cast<ColoredObjectNames>(slot + colored_object_names::FIRST);
        for (auto& o : list) {
            // Objects destroyed since they were collected give null and are passed over. A kind
            // the theme lacks is handed on as a null material, with one warning per object.
            if (ColoredObject* c = o.Get()) c->SetMaterial(GetMaterial(kind));
        }
    }
    // Needs a colorConfig, which Init has tested before it calls Paint.
    const engine::MinMaxGradient sparkColor = engine::MinMaxGradient::RandomOf(colorConfig->particleGradient);
    for (engine::GameObject* spark : sparks) {
        if (auto* ps = spark ? spark->GetComponent<engine::ParticleSystem>() : nullptr)
            ps->startColor = sparkColor;
    }
}
