/*
 * Builds the screen that covers the game while there is no connection, and gives its canvas to a
 * NoInternetManager. Nothing is hidden here, so the canvas is still active on return.
 */
#include "content/publisher/no_internet_builder.h"

#include "content/ui_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "publisher/no_internet_manager.h"

using engine::Color;
using namespace ui_builder;
using namespace ui_builder::palette;

namespace {

constexpr int SORT_ORDER = 950;  // over every screen of the game and the SDK, under a shown ad

}  // namespace

NoInternetManager& BuildNoInternetScreen(engine::Scene& scene, engine::GameObject& object) {
    // The manager sits on `object`, not on the canvas below it, so switching the canvas object off
    // does not switch off the manager itself.
    auto& manager = object.AddComponent<NoInternetManager>();
    engine::Canvas& canvas = CreateCanvas(scene, "NoInternetCanvas", SORT_ORDER);
    canvas.takesPointer = true;  // play waits behind it
    canvas.transform().SetParent(&object.transform(), false);
    manager.canvas = &canvas.gameObject();

    // At 0.97 alpha the game behind is barely visible.
    AddImage(Stretched(canvas.transform(), "Backdrop"), Color(0.04f, 0.05f, 0.1f, 0.97f));
    auto& icon = Element(canvas.transform(), "Icon", {0.5f, 0.5f}, {0, 260}, {300, 300});
    AddImage(icon, Color::White(), "icon_no_internet").raycastTarget = false;
    auto& title = Element(canvas.transform(), "Title", {0.5f, 0.5f}, {0, 20}, {940, 120});
    auto& titleText = AddText(title, "No internet connection", 72, GOLD);
    // Longer wording may shrink from 72 down to 40 to stay within the 940 wide line.
    titleText.bestFit = true;
    titleText.minFontSize = 40;
    auto& detail = Element(canvas.transform(), "Detail", {0.5f, 0.5f}, {0, -130}, {900, 170});
    AddText(detail, "Check your connection. The game goes on as soon as it is back.", 46, SOFT).lineSpacing =
        1.15f;
    return manager;
}
