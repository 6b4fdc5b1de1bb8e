/*
 * Shows a full-screen ad panel with a countdown and tells the caller on closing whether the time
 * had run out. The panel is built by the first Show and reused afterwards. Tick must be called
 * with the elapsed time while the ad is up, since it alone lowers the remaining seconds. Close
 * reports to the callback, whereas Hide drops it unheard.
 */
#include "content/ui_ad_overlay.h"

#include <cmath>
#include <string>

#include "content/ui_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "publisher/i18n_element.h"

using namespace ui_builder;

void UIAdOverlay::Build() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    engine::Canvas& canvas = CreateCanvas(world->PersistentScene(), "AdOverlay", 1000);
    root = &canvas.gameObject();
    auto& back = Stretched(canvas.transform(), "Backdrop");
    AddImage(back,
             engine::Color(0.02f, 0.02f, 0.05f, 0.96f));  // a raycast target: nothing behind gets the press
    auto& titleRect = Element(canvas.transform(), "AdTitle", {0.5f, 0.5f}, {0, 200}, {900, 160});
    title = &AddText(titleRect, "Advertisement", 80);
    auto& countRect = Element(canvas.transform(), "Countdown", {0.5f, 0.5f}, {0, 0}, {600, 140});
    countdown = &AddPlainText(countRect, "", 72, engine::Color(1.0f, 0.84f, 0.25f, 1));
    auto& closeRect = Element(canvas.transform(), "CloseAd", {1, 1}, {-40, -40}, {140, 140});
    // The handler captures this, so the overlay must live as long as its button can be pressed.
    closeButton = &AddButton(
        closeRect, "X", engine::Color(0.8f, 0.2f, 0.2f, 1), [this] { Close(); }, "circle");
    root->SetActive(false);
}

void UIAdOverlay::Show(services::AdFormat format, float seconds, CloseCallback callback) {
    if (!root) Build();
    // Without a current world Build makes nothing, and Show returns before changing any state.
    if (!root) return;
    onClose = std::move(callback);
    remaining = seconds;
    showing = true;
    closeShown = false;
    if (title)
        I18nElement::SetText(*title,
                             format == services::AdFormat::Rewarded ? "Rewarded ad" : "Advertisement");
    root->SetActive(true);
    // Writes the first number at once instead of leaving the previous ad's text up until the next
    // tick.
    Tick(0);
}

void UIAdOverlay::Hide() {
    showing = false;
    onClose = nullptr;
    if (root) root->SetActive(false);
}

void UIAdOverlay::Tick(float unscaledDt) {
    if (!showing) return;
    remaining -= unscaledDt;
    if (!countdown) return;
    if (remaining > 0) {
        // Rounded up, so 4.2 seconds read "5" and 0.3 read "1"; "0" is never shown.
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
    } else if (!closeShown) {
        I18nElement::SetText(*countdown, "Close");
    }
    // Remembered so that "Close" is written once and not on each later tick.
    closeShown = remaining <= 0;
}

void UIAdOverlay::Close() {
    if (!showing) return;
    // The button works during the countdown too; closing early reports false.
    bool watched = remaining <= 0;
    showing = false;
    if (root) root->SetActive(false);
    // The callback is moved out and the state cleared before it runs, so it may call Show for
    // another ad without that ad's callback being wiped here.
    auto callback = std::move(onClose);
    onClose = nullptr;
    if (callback) callback(watched);
}
