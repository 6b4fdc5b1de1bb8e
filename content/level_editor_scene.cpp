/*
 * Builds the level editor's scene in code: camera, light, a ground with a grid, one object
 * carrying LevelCreator and EditorPlacement, and the canvas panel that drives them. The file
 * buttons call the creator, the kind buttons arm the placement, and both components receive
 * pointers to the texts, images and objects made here for them. Those pointers are filled in along
 * the way, so the creator's Init comes at the very end.
 */
#include "content/level_editor_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/templates/editor_templates.h"
#include "content/ui_builder.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/editor_placement.h"
#include "frame/level_creator.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace ui_builder;
using namespace ui_builder::palette;

namespace {

constexpr Color BLUE{0.2f, 0.5f, 0.9f, 1};
constexpr Color RED{0.85f, 0.27f, 0.22f, 1};
constexpr Color SLATE{0.36f, 0.4f, 0.5f, 1};

// Half the side of the square ground: with 30 the grid lines run from -30 to 30 on x and z.
constexpr float GROUND_HALF = 30;
constexpr float GRID_STEP = 2;

// The loop makes 31 steps from -30 to 30 with two boxes each. Appending them to two meshes puts 60
// boxes in the grid and 2 in the axes, so the whole pattern takes two objects, one per colour.
void Ground(engine::Scene& scene) {
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Plane(GROUND_HALF * 2, GROUND_HALF * 2));
    ground.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, Color{0.45f, 0.62f, 0.4f, 1}, "EditorGround"));

    // A grid every two units, the axes through the origin stronger, so a designer can read distances.
    auto lines = std::make_shared<engine::Mesh>("EditorGrid");
    auto axes = std::make_shared<engine::Mesh>("EditorAxes");
    // The extra 0.01 keeps the line at the far edge even if the summed steps land slightly above
    // it.
    for (float at = -GROUND_HALF; at <= GROUND_HALF + 0.01f; at += GRID_STEP) {
        const bool axis = at > -0.01f && at < 0.01f;
        const float width = axis ? 0.12f : 0.05f;
        engine::Mesh& into = axis ? *axes : *lines;
        // This box runs along z at x = at, the next one along x at z = at.
        into.Append(engine::Primitives::Box({width, 0.02f, GROUND_HALF * 2}),
                    glm::translate(engine::Matrix4x4(1.0f), Vector3(at, 0.01f, 0)));
        into.Append(engine::Primitives::Box({GROUND_HALF * 2, 0.02f, width}),
                    glm::translate(engine::Matrix4x4(1.0f), Vector3(0, 0.01f, at)));
    }
    engine::GameObject& grid = scene.CreateObject("Grid");
    grid.AddComponent<engine::MeshFilter>().mesh = lines;
    grid.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, Color{0.36f, 0.52f, 0.33f, 1}, "EditorGridLines"));
    engine::GameObject& axisLines = scene.CreateObject("Axes");
    axisLines.AddComponent<engine::MeshFilter>().mesh = axes;
    axisLines.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, Color{0.95f, 0.95f, 0.9f, 1}, "EditorAxisLines"));
}

// Returns the text so that a caller can change its alignment or keep its address for later
// updates.
engine::Text& Label(engine::Transform& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                    const std::string& text, float fontSize, Color color) {
    auto& rect = Element(parent, name, anchor, at, size);
    return AddText(rect, text, fontSize, color);
}

// A button of the panel with a label sized for it.
engine::Button& PanelButton(engine::Transform& parent, const std::string& name, Vector2 at,
                            const std::string& label, Color color, std::function<void()> onClick) {
    // Offsets count from the middle of the parent's top edge, so a negative y goes down.
    auto& rect = Element(parent, name, {0.5f, 1}, at, {300, 96});
    engine::Button& button = AddButton(rect, label, color, std::move(onClick));
    // The panel is switched off before its buttons are built, so the search has to take in
    // inactive objects, hence true. This relies on AddButton having made a text child.
    rect.GetComponentInChildren<engine::Text>(true)->fontSize = 44;
    return button;
}

}  // namespace

void RegisterLevelEditorScene(engine::World& world) {
    world.RegisterScene(LEVEL_EDITOR_SCENE, -1, BuildLevelEditorScene);
}

void BuildLevelEditorScene(engine::Scene& scene) {
    // The game controller holds the game at 60 frames a second; the editor has none.
    engine::Application::SetTargetFrameRate(60);
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition(Vector3(0, 19, -15));
    // From 19 up and 18 back of the target point, the view slopes down by about 47 degrees.
    cameraObject.transform().LookAt(Vector3(0, 0, 3));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 55;
    camera.backgroundColor = Color{0.55f, 0.76f, 0.93f, 1};
    auto& light = scene.CreateObject("Directional Light").AddComponent<engine::Light>();
    light.transform().SetEulerAngles(Vector3(55, 35, 0));
    Ground(scene);

    engine::GameObject& statics = scene.CreateObject("Statics");
    engine::GameObject& creatorObject = scene.CreateObject("LevelCreator");
    // The button callbacks and the placement keep this component's address, so it has to stay in
    // place as long as they can be used.
    auto& creator = creatorObject.AddComponent<LevelCreator>();
    creator.createLevel = true;
    creator.statics = &statics;
    creator.prefabTypes = {
        {PrefabType::prop, templates::EditorProp(), true},
        {PrefabType::tower, templates::EditorTower(), true},
        {PrefabType::runpoint, templates::EditorRunpoint(), false},
    };
    auto& placement = creatorObject.AddComponent<EditorPlacement>();
    placement.creator = &creator;

    // The editing panel: shown by the level creator's Init.
    engine::Canvas& canvas = CreateCanvas(scene, "EditorCanvas");
    auto& panel = Stretched(canvas.transform(), "LevelCreatePanel");
    panel.gameObject().SetActive(false);
    creator.LevelCreatePanel = &panel.gameObject();

    auto& top = Element(panel.transform(), "FilePanel", {0.5f, 1}, {0, -16}, {1048, 420});
    AddImage(top, PANEL, "panel").type = engine::Image::Type::Sliced;
    Label(top.transform(), "Title", {0.5f, 1}, {0, -18}, {980, 64}, "Level editor", 50, GOLD);
    auto& nameLabel =
        Label(top.transform(), "NameLabel", {0, 1}, {36, -104}, {230, 96}, "Level name", 38, SOFT);
    nameLabel.alignment = engine::TextAnchor::MiddleLeft;
    auto& fieldRect = Element(top.transform(), "FileNameInput", {1, 1}, {-36, -104}, {720, 96});
    creator.fileNameInput = &AddInputField(fieldRect, "letters, digits, - and _", 40, 64);

    // Three buttons 300 wide, set 336 apart, leave gaps of 36 and reach from -486 to 486, inside
    // the panel's width of 1048.
    const float buttonsY = -226;
    PanelButton(top.transform(), "Save", {-336, buttonsY}, "Save", GREEN,
                [&creator] { creator.LevelCreateSave(); });
    PanelButton(top.transform(), "Load", {0, buttonsY}, "Load", BLUE,
                [&creator] { creator.LevelCreateLoad(); });
    PanelButton(top.transform(), "DestroyAll", {336, buttonsY}, "Destroy all", RED,
                [&creator] { creator.DestroyAll(); });
    auto& status = Label(top.transform(), "Status", {0.5f, 1}, {0, -340}, {980, 64},
                         "Files go to the levels folder of the data folder", 34, SOFT);
    creator.statusText = &status;

    auto& bottom = Element(panel.transform(), "PlacePanel", {0.5f, 0}, {0, 16}, {1048, 300});
    AddImage(bottom, PANEL, "panel").type = engine::Image::Type::Sliced;
    Label(bottom.transform(), "PlaceTitle", {0.5f, 1}, {0, -14}, {980, 56}, "Place", 40, GOLD);
    const char* kinds[] = {"Prop", "Tower", "Runpoint"};
    // The index serves as PrefabType value, label and key number, so kinds must follow the order
    // of the enum's values. For i = 1 the button sits at x = 0, reads "Tower  2" and arms the kind
    // with value 1. The callback captures kind by value because the variable ends with each turn
    // of the loop.
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<PrefabType>(i);
        engine::Button& button = PanelButton(bottom.transform(), kinds[i], {-336.0f + 336.0f * i, -84},
                                             std::string(kinds[i]) + "  " + std::to_string(i + 1), SLATE,
                                             [&placement, kind] { placement.Arm(kind); });
        placement.kindButtons[i] = button.GetComponent<engine::Image>();
    }
    // Equal to the colour the buttons are built with, so an unarmed button keeps its look.
    placement.idleColor = SLATE;
    placement.armedColor = Color{0.86f, 0.6f, 0.12f, 1};
    auto& hint = Label(bottom.transform(), "Hint", {0.5f, 0}, {0, 18}, {1000, 96}, "", 32, SOFT);
    placement.hint = &hint;
    placement.idleHint = "Keys 1, 2, 3 place at the pointer. Drag to move. P: pause.";

    // The file panel begins 16 below the top and is 420 high, so at 460 the sign hangs 24 units
    // under it.
    auto& paused = Element(panel.transform(), "Paused", {0.5f, 1}, {0, -460}, {360, 90});
    AddImage(paused, Color{0, 0, 0, 0.6f}, "panel").type = engine::Image::Type::Sliced;
    Label(paused.transform(), "PausedText", {0.5f, 0.5f}, {0, 0}, {340, 80}, "Paused", 48, GOLD);
    paused.gameObject().SetActive(false);
    placement.pausedSign = &paused.gameObject();

    creator.Init();
}
