/*
 * Builds the shop screen in code: a small 3D stage with camera and podium, a canvas with header
 * and item panel, and a strip of tiles and a preview for each item type. BuildShopScene creates
 * the ShopManager first and fills in its fields as the parts come into being, so the manager ends
 * up with references to what it drives. The buttons reach it the other way round, through closures
 * that hold a Ref to it. Types, tabs and showcases are added in step and share one index. Filling
 * the strips and setting the diamond price are not done here; the manager objects receive the
 * templates and text fields for that.
 */
#include "content/shop_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/item_type_file.h"
#include "content/templates/shop_templates.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/tube_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "frame/interval_timer.h"
#include "meta/diamond_saver.h"
#include "meta/item_type_manager.h"
#include "meta/material_shop_option_setter.h"
#include "meta/shop_manager.h"
#include "meta/showcase_manager.h"
#include "publisher/i18n_element.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace ui_builder;

namespace {

constexpr Color HEADER{0.1f, 0.13f, 0.26f, 1};
constexpr Color BACKDROP{0.55f, 0.74f, 0.95f, 1};
constexpr Color GOLD{1.0f, 0.84f, 0.25f, 1};
constexpr Color GREEN{0.22f, 0.75f, 0.35f, 1};
constexpr Color PURPLE{0.55f, 0.36f, 0.95f, 1};
// Heights are in canvas units on a layout 1920 high. The header takes the top 460 and the panel
// the lower 920 (1920 - 1000), which leaves 540 between them as the window onto the 3D stage.
constexpr float HEADER_HEIGHT = 460;
constexpr float PANEL_TOP = 1000;  // the item panel runs from here to the bottom
// Five tiles to a line take 980 of the strip's 1060 width, leaving 80 for gaps and margins. A
// wider tile or a sixth one needs the strip's numbers in BuildTab changed too.
constexpr Vector2 TILE{196, 210};

// The tabs' previews stand here, one at a time.
void BuildStage(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, -0.12f, -7.5f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 40;
    camera.backgroundColor = BACKDROP;
    scene.CreateObject("Directional Light")
        .AddComponent<engine::Light>()
        .transform()
        .SetEulerAngles(Vector3(35, 25, 0));

    engine::GameObject& podium = scene.CreateObject("Podium");
    // Half of the 0.16 height below zero, so the top face lies at y = 0, the level from which the
    // previews are built upward.
    podium.transform().SetPosition({0, -0.08f, 0});
    podium.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(0.7f, 0.16f, 32));
    podium.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.95f, 0.95f, 0.98f, 1}, "Podium"));
}

// A person in the selected skin, dancing.
engine::GameObject& BuildSkinPreview(engine::Scene& scene, engine::Transform& parent,
                                     const ItemTypePtr& type) {
    engine::GameObject& preview = scene.CreateObject("SkinPreview", &parent);
    engine::GameObject& figure = scene.CreateObject("Figure", &preview.transform());
    figure.transform().SetLocalEulerAngles({0, 200, 0});
    auto& animator = figure.AddComponent<engine::Animator>();
    // The controller goes in before Play, which picks one of its animations by name.
    animator.controller = engine::Humanoid::Animations();
    animator.Play("playerwin");
    auto& body = figure.AddComponent<engine::SkinnedMeshRenderer>();
    body.sharedMesh = engine::Humanoid::DetailedMesh();
    // The default skin's own look: the people's blue.
    body.SetSharedMaterial(engine::MakeMaterial(engine::ShaderKind::Lit, {0.16f, 0.42f, 1.0f, 1}, "Person"));
    // The setter sits on the figure beside the renderer it is to dress, while the function returns
    // the parent. The showcase therefore holds the whole preview, and the setter is found on a
    // child of it.
    auto& skin = figure.AddComponent<MaterialShopOptionSetter>();
    skin.itemsScriptableObject = type;
    skin.mesh = &body;
    return preview;
}

// A coil of the selected rope round a post.
engine::GameObject& BuildRopePreview(engine::Scene& scene, engine::Transform& parent,
                                     const ItemTypePtr& type) {
    engine::GameObject& preview = scene.CreateObject("RopePreview", &parent);
    engine::GameObject& post = scene.CreateObject("Post", &preview.transform());
    post.transform().SetLocalPosition({0, 0.45f, 0});
    post.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(0.16f, 0.9f, 16));
    post.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.55f, 0.36f, 0.22f, 1}, "Post"));

    engine::GameObject& coil = scene.CreateObject("Coil", &preview.transform());
    auto& tube = coil.AddComponent<engine::TubeRenderer>();
    // The coil's centre line runs 0.34 from the axis, so a tube of 0.075 leaves 0.105 clear of the
    // post's 0.16. Each turn climbs 0.26 against a tube thickness of 0.15, so neighbouring turns
    // do not touch. Change radius, height or number of turns together.
    tube.radius = 0.075f;
    tube.sides = 10;
    std::vector<Vector3> points;
    constexpr int STEPS = 140;
    // Inclusive, giving 141 points, so that t reaches exactly 1 and the third turn closes. At t =
    // 0 the angle is a quarter turn, which puts the point at z = 0.34, on the far side from the
    // camera at z = -7.5.
    for (int i = 0; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        // Three turns from behind the post round to behind it again: the open ends stay out of sight.
        const float a = engine::Mathf::PI / 2 + t * 3 * 2 * engine::Mathf::PI;
        points.push_back({0.34f * std::cos(a), 0.1f + 0.78f * t, 0.34f * std::sin(a)});
    }
    tube.SetPoints(points);
    tube.SetSharedMaterial(engine::MakeMaterial(engine::ShaderKind::Lit, {1.0f, 0.78f, 0.22f, 1}, "Rope"));
    auto& skin = coil.AddComponent<MaterialShopOptionSetter>();
    skin.itemsScriptableObject = type;
    skin.mesh = &tube;
    // Set for the rope but not for the skin preview.
    skin.changeTiling = true;
    return preview;
}

engine::GameObject& BuildShowcase(engine::Scene& scene, const ItemTypePtr& type, int index) {
    engine::GameObject& showcase = scene.CreateObject("Showcase" + std::to_string(index));
    auto& manager = showcase.AddComponent<ShowcaseManager>();
    // A null type is allowed and counts as not a rope, so it gets the skin preview, as does any
    // type other than the rope's.
    const bool rope = type && type->itemType == ROPE_ITEM_TYPE;
    manager.shopOptionSetterGameObject = rope ? &BuildRopePreview(scene, showcase.transform(), type)
                                              : &BuildSkinPreview(scene, showcase.transform(), type);
    return showcase;
}

// One tab's strip of tiles inside the item panel.
ItemTypeManager& BuildTab(engine::Scene& scene, engine::Transform& panel, int index) {
    // The index goes only into the names, not the position: all the strips lie on the same spot in
    // the panel, one over another. The view is the fixed window, its mask cutting off tiles that
    // scroll past the edge, and the content inside it is what moves.
    auto& view = Element(panel, "Items" + std::to_string(index), {0.5f, 1}, {0, -24}, {1060, 470});
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& frame = AddImage(view, Color(1, 1, 1, 0.22f), "panel");
    frame.type = engine::Image::Type::Sliced;
    auto& content = Element(view.transform(), "Content", {0.5f, 1}, {0, 0}, {1060, 470});
    engine::ScrollList& list = AddStrip(view, content, true, 14, 18);
    list.tileSize = TILE;
    list.tilesPerLine = 5;

    // The manager gets an object of its own outside the canvas, so switching the strip's view off
    // does not switch the manager off with it.
    engine::GameObject& tabObject = scene.CreateObject("Tab" + std::to_string(index));
    auto& tab = tabObject.AddComponent<ItemTypeManager>();
    tab.scrollView = &view.gameObject();
    tab.scrollViewContent = &content.transform();
    tab.scrollViewPortRect = &frame;
    tab.singleShopItem = templates::ShopTile();
    return tab;
}

// Must run before BuildShopScene looks up the DiamondSaver, because the component is created here
// and not returned.
void BuildDiamondCounter(engine::Scene& scene, engine::Transform& header) {
    engine::Text& text = AddDiamondCounter(header, {-30, -60});
    scene.CreateObject("DiamondSaver").AddComponent<DiamondSaver>().diamondCountTex = &text;
}

// A wide button with an icon at the left and a label at the right.
engine::RectTransform& UnlockButton(engine::Transform& parent, const char* name, float x, Color color,
                                    const char* icon, Vector2 iconSize, const char* caption,
                                    std::function<void()> onClick, engine::Text** label) {
    // Anchored to the middle of the parent's bottom edge, with x as the offset of the button's
    // centre. The callers pass -260 and 260, so at 480 wide the two buttons cover -500 to -20 and
    // 20 to 500.
    auto& rect = Element(parent, name, {0.5f, 0}, {x, 50}, {480, 190});
    // The button's own caption stays empty, since caption, icon and label are laid out separately
    // below.
    AddButton(rect, "", color, std::move(onClick));
    auto& top = Element(rect.transform(), "Caption", {0.5f, 1}, {0, -14}, {440, 64});
    engine::Text& captionText = AddText(top, caption, 44);
    captionText.wrap = false;  // one line, shrunk where the language's caption is longer
    captionText.bestFit = true;
    captionText.minFontSize = 26;
    auto& iconRect = Element(rect.transform(), "Icon", {0.5f, 0}, {-70, 26}, iconSize);
    // The icon lies over the button, so it is taken out of pointer hits to leave the tap to the
    // button.
    AddImage(iconRect, Color::White(), icon).raycastTarget = false;
    // Right of the icon, and shrunk to fit: "Free" is longer in other languages.
    auto& text = Element(rect.transform(), "Label", {0.5f, 0}, {82, 24}, {164, 90});
    engine::Text& t = AddPlainText(text, "", 64);
    t.bestFit = true;
    t.minFontSize = 32;
    // The label starts empty and is handed out for the caller to fill; pass null where it is not
    // needed.
    if (label) *label = &t;
    return rect;
}

}  // namespace

void BuildShopScene(engine::Scene& scene) {
    const std::vector<ItemTypePtr>& types = GameItemTypes();
    BuildStage(scene);

    engine::GameObject& managerObject = scene.CreateObject("ShopManager");
    auto& shop = managerObject.AddComponent<ShopManager>();
    managerObject.AddComponent<IntervalTimer>();
    // Each button closure copies this Ref and tests it before calling, so a tap when the manager
    // is gone does nothing. A plain reference to shop could not be tested that way.
    engine::Ref<ShopManager> manager = &shop;

    engine::Canvas& canvas = CreateCanvas(scene, "ShopCanvas", 2);
    engine::Transform& screen = canvas.transform();
    // Everything behind the shop (the main screen) stays out of reach of the pointer.
    auto& blocker = Stretched(screen, "Blocker");
    // Fully transparent, there only to catch the pointer, so unlike the icons it keeps its raycast
    // setting.
    AddImage(blocker, Color::Clear());

    auto& header = Element(screen, "Header", {0.5f, 1}, {0, 0}, {1080, HEADER_HEIGHT});
    // Stretches the header across the screen: with the anchors at both sides, a size delta of 0 in
    // x means exactly the parent's width, whatever that is. Size and position are measured from
    // the anchors, so they are set again after them.
    header.anchorMin = {0, 1};
    header.anchorMax = {1, 1};
    header.pivot = {0.5f, 1};
    header.SetSizeDelta({0, HEADER_HEIGHT});
    header.SetAnchoredPosition({0, 0});
    AddImage(header, HEADER);
    auto& back = Element(header.transform(), "BackButton", {0, 1}, {30, -40}, {140, 140});
    AddButton(
        back, "", PURPLE,
        [manager]() {
            if (manager) manager->CallGoBackToGame();
        },
        "circle");
    auto& backIcon = Element(back.transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84});
    AddImage(backIcon, Color::White(), "arrow_back").raycastTarget = false;
    auto& title = Element(header.transform(), "Title", {0.5f, 1}, {0, -50}, {500, 120});
    AddText(title, "Shop", 90, GOLD);
    BuildDiamondCounter(scene, header.transform());
    auto& tabs = Element(header.transform(), "Tabs", {0.5f, 0}, {0, 30}, {640, 130});
    auto& tabContent = Element(tabs.transform(), "Content", {0, 0.5f}, {0, 0}, {640, 130});
    // The strip is left empty here; its content goes to the manager as tabButtonPanel, together
    // with the tab button template.
    AddStrip(tabs, tabContent, false, 40, 0);

    auto& panel = Element(screen, "ItemPanel", {0.5f, 0}, {0, 0}, {1080, 1920 - PANEL_TOP});
    // The same stretching as the header, but held to the bottom edge, so on a taller screen the
    // extra height goes to the stage between them.
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0};
    panel.pivot = {0.5f, 0};
    panel.SetSizeDelta({0, 1920 - PANEL_TOP});
    panel.SetAnchoredPosition({0, 0});
    auto& panelImage = AddImage(panel, Color::White());

    shop.itemTypeButtonPrefab = templates::ShopTabButton();
    shop.tabButtonPanel = &tabContent.transform();
    shop.itemPanel = &panelImage;
    // Found by search, so this has to come after BuildDiamondCounter has created it.
    shop.diamondSaver = engine::FindObjectOfType<DiamondSaver>(true);
    // Entry i of the three lists belongs to the same item type, so a type skipped in one must be
    // skipped in all. The tabs follow the order of GameItemTypes.
    for (size_t i = 0; i < types.size(); ++i) {
        const int index = static_cast<int>(i);
        shop.itemTypes.push_back(types[i]);
        shop.itemTypeManager.emplace_back(&BuildTab(scene, panel.transform(), index));
        shop.showcaserGameObjects.emplace_back(&BuildShowcase(scene, types[i], index));
    }

    // UnlockButton fills this in through its last argument, so it is valid only after that call.
    engine::Text* price = nullptr;
    auto& diamond = UnlockButton(
        panel.transform(), "BuyWithDiamonds", -260, GREEN, "diamond", {96, 96}, "Unlock random",
        [manager]() {
            if (manager) manager->CallBuyWithDiamonds();
        },
        &price);
    shop.buyWithDiamondsCanvasGroup = &AddCanvasGroup(diamond);
    shop.buyWithDiamondsText = price;
    engine::Text* adLabel = nullptr;
    auto& ad = UnlockButton(
        panel.transform(), "BuyWithAd", 260, PURPLE, "ad_icon", {112, 84}, "Unlock random",
        [manager]() {
            if (manager) manager->BuyWithAd();
        },
        &adLabel);
    // adLabel is dereferenced here, which relies on UnlockButton having set it just above. The
    // word goes through I18nElement because it is translated, unlike the price, whose text field
    // is handed to the manager empty.
    I18nElement::SetText(*adLabel, "Free");
    shop.buyWithAdCanvasGroup = &AddCanvasGroup(ad);

    // Placed 880 below the top and 100 high, it ends at 980, just 20 above the panel on a screen
    // 1920 high.
    auto& failed = Element(screen, "FailedToConnect", {0.5f, 1}, {0, -(PANEL_TOP - 120)}, {900, 100});
    AddImage(failed, Color(0.75f, 0.16f, 0.2f, 0.92f), "button").type = engine::Image::Type::Sliced;
    auto& failedText = Stretched(failed.transform(), "Label");
    AddText(failedText, "No video right now, try again later", 40);
    // Starts hidden, once its label is in place; the manager gets the object itself so that it can
    // show it.
    failed.gameObject().SetActive(false);
    shop.failedToConnect = &failed.gameObject();

    engine::GameObject& confetti = scene.CreateObject("Confetti");
    confetti.transform().SetPosition({0, 0.2f, -1.2f});
    auto& burst = confetti.AddComponent<engine::ParticleSystem>();
    // Neither starts by itself nor repeats, so the burst waits until it is played through the
    // reference given to the manager.
    burst.playOnAwake = false;
    burst.looping = false;
    burst.duration = 0.2f;
    // 400 a second for 0.2 seconds makes 80 particles, exactly the maximum set below; raising the
    // rate or the duration alone would run into that cap. With a lifetime of 1.4 the last ones are
    // gone about 1.6 seconds after the start.
    burst.rateOverTime = 400;
    burst.maxParticles = 80;
    burst.startLifetime = 1.4f;
    burst.startSpeed = 3;
    burst.startSpeedMax = 5;
    burst.startSize = 0.06f;
    burst.coneAngle = 45;
    burst.gravityModifier = 0.5f;
    burst.startColor = engine::MinMaxGradient(Color(1, 0.35f, 0.45f, 1), Color(0.35f, 0.85f, 1, 1));
    shop.confettiBurstPS = &burst;
}
