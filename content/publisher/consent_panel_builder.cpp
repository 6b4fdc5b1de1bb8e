/*
 * Loads the advertising partners from a settings file and builds the consent panel by code: a
 * canvas with a backdrop and three screens laid over one another. The small helpers each make one
 * kind of element and hand it back, and BuildConsentPanel stores the results in the fields of a
 * GdprManager. The helpers that take a `texts` list also append to it, so the manager ends up with
 * the headings, paragraphs and switch details in creation order. No screen is shown or hidden
 * here; that is left to whoever holds the manager's step fields.
 */
#include "content/publisher/consent_panel_builder.h"

#include "content/ui_builder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using engine::Color;
using engine::Vector2;
using namespace ui_builder;

namespace {

constexpr const char* PARTNERS = "settings/privacy_partners.json";
// Every partner is a button of the panel's list, built at start.
constexpr size_t MAX_PARTNERS = 64;
constexpr int SORT_ORDER = 900;  // above the game's screens, below a shown advertisement

constexpr Color BACKDROP{0.02f, 0.03f, 0.08f, 0.86f};
constexpr Color PANEL{0.09f, 0.11f, 0.2f, 0.98f};
constexpr Color GREEN{0.22f, 0.75f, 0.35f, 1};
constexpr Color QUIET{0.3f, 0.34f, 0.48f, 1};
constexpr Color PARTNER{0.2f, 0.36f, 0.66f, 1};
constexpr Color GOLD{1.0f, 0.84f, 0.25f, 1};
constexpr Color SOFT{0.86f, 0.88f, 0.94f, 1};

// What MakeScreen hands back: the object goes into a step field of the manager, the transform is
// the parent for the rest of the screen's content. Both point into the scene and own nothing.
struct Screen {
    engine::GameObject* object;
    engine::Transform* transform;
};

// Adds a block of text 820 wide, `top` units from the parent's upper edge (negative is down), and
// records it in `texts`. Every string here that contains [GAME] goes through this helper or
// Switch, so all of them are in that list.
engine::Text& Paragraph(engine::Transform& parent, const std::string& name, float top, float height,
                        const std::string& text, float size, std::vector<engine::Ref<engine::Text>>& texts) {
    auto& rect = Element(parent, name, {0.5f, 1}, {0, top}, {820, height});
    auto& label = AddText(rect, text, size, SOFT);
    label.alignment = engine::TextAnchor::UpperCenter;
    label.lineSpacing = 1.15f;
    texts.emplace_back(&label);
    return label;
}

// The screen is stretched over the whole panel, so the three screens share the same area. The
// heading is recorded in `texts` before the screen's paragraphs.
Screen MakeScreen(engine::Transform& panel, const std::string& name, const std::string& title,
                  std::vector<engine::Ref<engine::Text>>& texts) {
    auto& rect = Stretched(panel, name);
    auto& heading = Element(rect.transform(), "Title", {0.5f, 1}, {0, -60}, {860, 110});
    texts.emplace_back(&AddText(heading, title, 72, GOLD));
    return {&rect.gameObject(), &rect.transform()};
}

// The green button sits at the same place on all three screens, above the one from SecondButton:
// 220 against 60 units from the bottom edge.
engine::Button& MainButton(engine::Transform& screen, const std::string& name, const std::string& label) {
    auto& rect = Element(screen, name, {0.5f, 0}, {0, 220}, {760, 150});
    return AddButton(rect, label, GREEN, nullptr);
}

// The button itself gets an empty label and the words go into a stretched child, which lets this
// helper choose the text size of 46.
engine::Button& SecondButton(engine::Transform& screen, const std::string& name, const std::string& label) {
    auto& rect = Element(screen, name, {0.5f, 0}, {0, 60}, {760, 120});
    auto& button = AddButton(rect, "", QUIET, nullptr);
    auto& textRect = Stretched(rect.transform(), "Label");
    AddText(textRect, label, 46);
    return button;
}

// One switch of screen 3: a box with a tick at the left, its label beside it.
engine::Toggle& Switch(engine::Transform& screen, const std::string& name, float top,
                       const std::string& title, const std::string& detail,
                       std::vector<engine::Ref<engine::Text>>& texts) {
    auto& row = Element(screen, name, {0.5f, 1}, {0, top}, {840, 220});
    auto& box = Element(row.transform(), "Box", {0, 0.5f}, {10, 0}, {120, 120});
    auto& boxImage = AddImage(box, Color(1, 1, 1, 0.92f), "button");
    boxImage.type = engine::Image::Type::Sliced;
    // The toggle sits on the 120 by 120 box, not on the row, so the box is its target and the
    // title and detail beside it are plain siblings.
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    toggle.targetGraphic = &boxImage;
    auto& tick = Element(box.transform(), "Tick", {0.5f, 0.5f}, {0, 0}, {96, 96});
    auto& tickImage = AddImage(tick, GREEN, "tick");
    // The tick lies over most of the box (96 of 120), so it must let presses through to the toggle
    // underneath.
    tickImage.raycastTarget = false;
    toggle.graphic = &tickImage;
    auto& heading = Element(row.transform(), "Label", {0, 1}, {170, -20}, {660, 70});
    auto& headingText = AddText(heading, title, 50);
    headingText.alignment = engine::TextAnchor::MiddleLeft;
    auto& more = Element(row.transform(), "Detail", {0, 1}, {170, -95}, {660, 120});
    auto& moreText = AddText(more, detail, 36, SOFT);
    moreText.alignment = engine::TextAnchor::UpperLeft;
    // Just the detail is recorded; the switch's title is not part of `texts`.
    texts.emplace_back(&moreText);
    return toggle;
}

// Describes a partner button without building one: the function runs on the root object of each
// copy made from the template. The label starts empty and is to be filled per partner. The 270 by
// 96 size has to match the tileSize of the list in BuildConsentPanel.
engine::Template PartnerButton() {
    return {"PrivacyButton", [](engine::GameObject& root) {
                auto& rect = root.AddComponent<engine::RectTransform>();
                rect.SetAnchorPoint({0.5f, 1}, {0, 0}, {270, 96});
                AddButton(rect, "", PARTNER, nullptr);
                auto& labelRect = Stretched(root.transform(), "Label");
                auto& label = AddPlainText(labelRect, "", 32);
                // Partner names vary in length, so the text may shrink from 32, but not below 20.
                label.bestFit = true;
                label.minFontSize = 20;
            }};
}

}  // namespace

// Returns the usable rows in file order. A missing file, a wrong shape or an overlong list gives
// an empty result with a warning, never a failure, so the panel can still be built. Single bad
// rows are skipped and the others kept.
std::vector<GdprManager::Privacy> LoadPrivacyPartners() {
    std::vector<GdprManager::Privacy> partners;
    auto json = engine::Resources::Exists(PARTNERS) ? engine::Resources::LoadJson(PARTNERS) : std::nullopt;
    // Points into `json`, which therefore has to outlive the loop below. It stays null when the
    // file is absent, is not an object or has no such key, and the next check treats these cases
    // alike.
    const nlohmann::json* list =
        json && json->is_object() && json->contains("partners") ? &(*json)["partners"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Warning(std::string(PARTNERS) +
                             " is missing or has no \"partners\" list; the consent panel lists none");
        return partners;
    }
    // An overlong list is refused whole instead of being cut: 64 entries are all read, 65 give
    // none.
    if (list->size() > MAX_PARTNERS) {
        engine::Log::Warning(std::string(PARTNERS) + ": partners: has " + std::to_string(list->size()) +
                             " entries; at most " + std::to_string(MAX_PARTNERS) +
                             "; the consent panel lists none");
        return partners;
    }
    for (const auto& row : *list) {
        // The object test must come first, because value() throws on anything that is not an
        // object. The null default makes an absent key fail is_string() just like a key of the
        // wrong type.
        if (!row.is_object() || !row.value("label", nlohmann::json()).is_string() ||
            !row.value("link", nlohmann::json()).is_string()) {
            engine::Log::Warning(std::string(PARTNERS) +
                                 ": a partner without a label and a link is left out");
            continue;
        }
        // Display is on unless the file holds a plain false: a row without the key, or with
        // something like "no" or 0, still counts as true.
        const auto display = row.value("display", nlohmann::json(true));
        partners.push_back({row["label"].get<std::string>(), row["link"].get<std::string>(),
                            !display.is_boolean() || display.get<bool>()});
    }
    return partners;
}

// Expects `object` to be in `scene`. The hub calls this inside its build scope, so the fields
// filled in after AddComponent are all set by the time the manager wakes.
GdprManager& BuildConsentPanel(engine::Scene& scene, engine::GameObject& object) {
    auto& gdpr = object.AddComponent<GdprManager>();
    gdpr.privacies = LoadPrivacyPartners();

    engine::Canvas& canvas = CreateCanvas(scene, "GdprCanvas", SORT_ORDER);
    // The canvas hangs under `object` and so shares its active state and lifetime; false keeps its
    // local placement instead of its world one.
    canvas.transform().SetParent(&object.transform(), false);
    gdpr.canvas = &canvas.gameObject();
    // The backdrop takes every press: nothing behind the panel can be played.
    AddImage(Stretched(canvas.transform(), "Backdrop"), BACKDROP);
    auto& panelRect = Element(canvas.transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {960, 1480});
    AddImage(panelRect, PANEL, "panel").type = engine::Image::Type::Sliced;
    engine::Transform& panel = panelRect.transform();

    // Screen 1: accept everything, or choose.
    Screen s1 = MakeScreen(panel, "Step1", "Your privacy", gdpr.texts);
    Paragraph(*s1.transform, "Text", -200, 780,
              "[GAME] is free to play thanks to advertising.\n\n"
              "With your permission, [GAME] and its partners use data about your device to show you "
              "advertisements that suit you and to measure how the game is played.\n\n"
              "You can change your mind at any time in the settings.",
              46, gdpr.texts);
    gdpr.bS1Accept = &MainButton(*s1.transform, "Accept", "Accept");
    gdpr.bS1No = &SecondButton(*s1.transform, "No", "No, let me choose");

    // Screen 2: the partners, then accept or go on to the switches.
    Screen s2 = MakeScreen(panel, "Step2", "Our partners", gdpr.texts);
    Paragraph(*s2.transform, "Text", -180, 170,
              "[GAME] works with these partners.\nTap one to read how it uses data.", 42, gdpr.texts);
    auto& viewport = Element(*s2.transform, "Partners", {0.5f, 1}, {0, -370}, {880, 640});
    auto& content = Element(viewport.transform(), "Grid", {0.5f, 1}, {0, 0}, {880, 0});
    auto& list = viewport.gameObject().AddComponent<engine::ScrollList>();
    list.viewport = &viewport;
    list.content = &content;
    // Three tiles and two gaps take 3 * 270 + 2 * 14 = 838 of the 880 available, so a fourth
    // column would not fit. A full list of 64 partners needs 22 lines, far more than the 640 high
    // viewport, hence the scroll list.
    list.tilesPerLine = 3;
    list.tileSize = {270, 96};
    list.spacing = 14;
    // The same object as the list's content: buttons the manager puts under it are the ones the
    // list lays out.
    gdpr.gridPrivacies = &content.gameObject();
    gdpr.pfBPrivacy = PartnerButton();
    gdpr.bS2Accept = &MainButton(*s2.transform, "Accept", "Accept all");
    gdpr.bS2Next = &SecondButton(*s2.transform, "Next", "Next: choose for myself");

    // Screen 3: the two switches.
    Screen s3 = MakeScreen(panel, "Step3", "Your choices", gdpr.texts);
    Paragraph(*s3.transform, "Text", -180, 120, "Choose what [GAME] may do.", 44, gdpr.texts);
    gdpr.togAnalytics = &Switch(*s3.transform, "Analytics", -330, "Analytics",
                                "Help improve [GAME] by sharing how you play.", gdpr.texts);
    // The rows are 220 high and start 270 apart (-330 and -600), which leaves 50 between them.
    gdpr.togAds = &Switch(*s3.transform, "Ads", -600, "Personalised ads",
                          "Advertisements chosen from data about your device.", gdpr.texts);
    gdpr.bS3Accept = &MainButton(*s3.transform, "Confirm", "Confirm my choices");
    gdpr.bS3Back = &SecondButton(*s3.transform, "Back", "Back");

    // All three screens are still active at this point.
    gdpr.step1 = s1.object;
    gdpr.step2 = s2.object;
    gdpr.step3 = s3.object;
    return gdpr;
}
