/*
 * Builds the modal settings panel and stores its buttons and texts in the fields of a
 * SettingManager. The canvas is a child of the same object that carries the manager, and that
 * object is switched off as the last step, so the whole panel stays hidden until someone activates
 * it. The builder sets no on or off state and no version text.
 */
#include "content/publisher/settings_panel_builder.h"

#include "content/ui_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "publisher/setting_manager.h"

using engine::Color;
using engine::Vector2;
using namespace ui_builder;
using namespace ui_builder::palette;

namespace {

constexpr int SORT_ORDER = 800;  // over the game's screens, under the consent panel
constexpr Color BACKDROP{0.02f, 0.03f, 0.08f, 0.8f};
constexpr Color QUIET{0.3f, 0.34f, 0.48f, 1};
constexpr Color CLOSE{0.8f, 0.2f, 0.2f, 1};

// One switch: a white tile (tinted by the panel when off) with its icon, its name below.
engine::Button& Switch(engine::Transform& group, const std::string& name, float x, const std::string& icon,
                       const std::string& label) {
    // Tiles are 220 wide and placed 280 apart, which leaves 60 between them. The label is 280
    // wide, exactly one step, so neighbouring names can touch but not overlap.
    auto& rect = Element(group, name, {0.5f, 1}, {x, 0}, {220, 220});
    auto& button = AddButton(rect, "", Color::White(), nullptr);
    auto& iconRect = Element(rect.transform(), "Icon", {0.5f, 0.5f}, {0, 4}, {140, 140});
    // The icon covers the middle of the tile and must let presses through to the button.
    AddImage(iconRect, Color::White(), icon).raycastTarget = false;
    auto& labelRect = Element(rect.transform(), "Label", {0.5f, 0}, {0, -90}, {280, 70});
    auto& text = AddText(labelRect, label, 44, SOFT);
    // A long name may shrink from 44 to 28 to stay within its own column.
    text.bestFit = true;
    text.minFontSize = 28;
    return button;
}

}  // namespace

SettingManager& BuildSettingsPanel(engine::Scene& scene, engine::GameObject& object) {
    engine::Canvas& canvas = CreateCanvas(scene, "SettingsCanvas", SORT_ORDER);
    canvas.takesPointer = true;  // the panel's presses never reach the level behind it
    canvas.transform().SetParent(&object.transform(), false);
    auto& settings = object.AddComponent<SettingManager>();
    settings.switchEffect = "click";

    // The backdrop takes every press: the panel is modal.
    AddImage(Stretched(canvas.transform(), "Backdrop"), BACKDROP);
    auto& panel = Element(canvas.transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {900, 1240});
    AddImage(panel, PANEL, "panel").type = engine::Image::Type::Sliced;
    // The content is the panel without the backdrop, which is its sibling under the canvas.
    settings.content = &panel.gameObject();

    auto& title = Element(panel.transform(), "Title", {0.5f, 1}, {0, -60}, {640, 110});
    AddText(title, "Settings", 84, GOLD);
    auto& close = Element(panel.transform(), "Close", {1, 1}, {-30, -30}, {120, 120});
    settings.bClose = &AddButton(close, "X", CLOSE, nullptr, "circle");

    auto& group = Element(panel.transform(), "Buttons", {0.5f, 1}, {0, -230}, {840, 620});
    // The parent of the three switches and the language button, so they can be handled as one
    // group; privacy, version and close lie outside it.
    settings.panelBts = &group.gameObject();
    // The outer tiles sit at -280 and 280, so the row spans 2 * 280 + 220 = 780 of the group's
    // 840.
    settings.bSoundEffect = &Switch(group.transform(), "SoundEffect", -280, "icon_sound", "Sound");
    settings.bSoundMusic = &Switch(group.transform(), "SoundMusic", 0, "icon_music", "Music");
    settings.bVibration = &Switch(group.transform(), "Vibration", 280, "icon_vibration", "Vibration");

    auto& lang = Element(group.transform(), "Language", {0.5f, 1}, {0, -370}, {240, 160});
    settings.bLang = &AddButton(lang, "", Color::White(), nullptr, "");
    auto& langLabel = Element(lang.transform(), "Label", {0.5f, 0}, {0, -80}, {400, 70});
    AddText(langLabel, "Language", 44, SOFT);

    auto& privacy = Element(panel.transform(), "Privacy", {0.5f, 0}, {0, 190}, {640, 130});
    settings.bDataPrivacy = &AddButton(privacy, "Privacy", QUIET, nullptr);

    auto& version = Element(panel.transform(), "Version", {0.5f, 0}, {0, 50}, {820, 90});
    // A button with a clear colour: the version line can be pressed without looking like a button.
    // Its text is a separate child that starts empty.
    settings.bVersion = &AddButton(version, "", Color::Clear(), nullptr, "");
    settings.tVersion = &AddPlainText(Stretched(version.transform(), "Text"), "", 36, SOFT);

    // Done last, and on `object` rather than the canvas, so the manager is inactive together with
    // its panel. Activating the canvas alone would not show it.
    object.SetActive(false);
    return settings;
}
