/*
 * Builds the cross-promotion box and wires it into an Ads component: a looping video player, an
 * image to show it on, the game's name and a small tag, all inside one button. The components sit
 * on the given object, while the visuals sit on a child canvas. The name starts empty, and neither
 * a clip nor a press action is set here.
 */
#include "content/publisher/cross_promo_builder.h"

#include "content/ui_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "publisher/ads.h"
#include "publisher/utils_ads.h"

using engine::Color;
using namespace ui_builder;

namespace {

constexpr int SORT_ORDER = 500;  // over the game's screens, under the consent panel and ads
constexpr Color FRAME{1, 1, 1, 0.96f};
constexpr Color INK{0.12f, 0.14f, 0.24f, 1};
constexpr Color TAG{0.96f, 0.55f, 0.16f, 1};

}  // namespace

Ads& BuildCrossPromoBox(engine::Scene& scene, engine::GameObject& object) {
    auto& utils = object.AddComponent<UtilsAds>();
    auto& video = object.AddComponent<engine::VideoPlayer>();
    video.isLooping = true;
    // Close to the 316 units the view is wide.
    video.maxWidth = 320;
    auto& box = object.AddComponent<Ads>();
    box.utilsAds = &utils;
    box.videoPlayer = &video;

    engine::Canvas& canvas = CreateCanvas(scene, "CrossPromoCanvas", SORT_ORDER);
    canvas.transform().SetParent(&object.transform(), false);
    // Where the box sits; the button inside it moves away while hidden.
    auto& place = Element(canvas.transform(), "CrossPromoPlace", {1, 0}, {-30, 330}, {340, 270});
    // Same size as its place and centred in it, so offset zero is the button's shown position.
    auto& buttonRect = Element(place.transform(), "CrossPromoButton", {0.5f, 0.5f}, {0, 0}, {340, 270});
    box.button = &AddButton(buttonRect, "", FRAME, nullptr, "panel");

    // 316 by 178 is 16:9 (316 * 9 / 16 = 177.75), with 12 units left at either side of the 340
    // wide box.
    auto& viewRect = Element(buttonRect.transform(), "Video", {0.5f, 1}, {0, -12}, {316, 178});
    auto& view = AddImage(viewRect, Color::White());
    // The video and the tag let presses through, so the whole box acts as one button.
    view.raycastTarget = false;
    box.view = &view;

    auto& nameRect = Element(buttonRect.transform(), "GameName", {0.5f, 0}, {0, 14}, {316, 64});
    auto& name = AddPlainText(nameRect, "", 40, INK);
    name.bestFit = true;
    name.minFontSize = 22;
    box.nameGame = &name;

    auto& tagRect = Element(buttonRect.transform(), "AdTag", {0, 1}, {16, -18}, {64, 36});
    AddImage(tagRect, TAG, "button").raycastTarget = false;
    auto& tag = AddText(Stretched(tagRect.transform(), "Label"), "AD", 26);
    tag.bestFit = true;  // "AD" is longer in some languages
    tag.minFontSize = 14;
    return box;
}
