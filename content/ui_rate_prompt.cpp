/*
 * Builds the rating panel in code the first time it is shown, then only switches it on and off.
 * Show stores the callback and raises the showing flag. Both buttons lead to Close, which hides
 * the panel and passes on true for "Rate now" or false for "Later".
 */
#include "content/ui_rate_prompt.h"

#include "content/ui_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using engine::Color;
using namespace ui_builder;
using namespace ui_builder::palette;

void UIRatePrompt::Build() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    engine::Canvas& canvas = CreateCanvas(world->PersistentScene(), "RatePrompt", 960);
    root = &canvas.gameObject();
    AddImage(Stretched(canvas.transform(), "Backdrop"), Color(0.02f, 0.03f, 0.08f, 0.7f));
    auto& panel = Element(canvas.transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {860, 760});
    AddImage(panel, PANEL, "panel").type = engine::Image::Type::Sliced;
    auto& title = Element(panel.transform(), "Title", {0.5f, 1}, {0, -50}, {780, 110});
    auto& titleText = AddText(title, "Do you enjoy the game?", 64, GOLD);
    titleText.bestFit = true;
    titleText.minFontSize = 36;
    for (int i = 0; i < 5; ++i) {
        // Star centres lie 140 apart around the panel's middle: x runs -280, -140, 0, 140, 280.
        auto& star = Element(panel.transform(), "Star" + std::to_string(i), {0.5f, 1},
                             {-280.0f + 140 * i, -190}, {120, 120});
        AddImage(star, Color::White(), "star").raycastTarget = false;
    }
    auto& body = Element(panel.transform(), "Text", {0.5f, 1}, {0, -340}, {780, 120});
    AddText(body, "Tell us with a rating: it only takes a moment.", 42, SOFT);
    auto& rate = Element(panel.transform(), "Rate", {0.5f, 0}, {-200, 60}, {360, 130});
    AddButton(rate, "Rate now", GREEN, [this] { Close(true); });
    auto& later = Element(panel.transform(), "Later", {0.5f, 0}, {200, 60}, {360, 130});
    AddButton(later, "Later", Color(0.3f, 0.34f, 0.48f, 1), [this] { Close(false); });
    root->SetActive(false);
}

void UIRatePrompt::Show(CloseCallback callback) {
    if (!root) Build();
    // Without a current world Build makes nothing; the callback is then neither stored nor called,
    // and IsShowing stays false.
    if (!root) return;
    onClose = std::move(callback);
    showing = true;
    root->SetActive(true);
}

void UIRatePrompt::Close(bool rated) {
    // A second press finds the flag down, so one Show gives at most one answer.
    if (!showing) return;
    showing = false;
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
    // The member is emptied before the call, so a callback that calls Show again keeps its new
    // callback.
    CloseCallback callback = std::move(onClose);
    onClose = nullptr;
    if (callback) callback(rated);
}
