/*
 * Builds three pieces of menu interface: a shop tile, a tab button and a boost card. Each lambda
 * gives its root a centred rect of fixed size and fills it with child elements through the
 * ui_builder helpers. The tile and the card also carry a manager component, which receives
 * pointers to the children it has to change. Pictures, labels and prices are mostly placeholders
 * to be filled in later, and some elements are built inactive so that they can be switched on
 * without creating anything.
 */
#include "content/templates/shop_templates.h"

#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/boost_option_ui_manager.h"
#include "meta/shop_item_manager.h"

using engine::Color;
using namespace ui_builder;

namespace templates {

namespace {

constexpr Color CARD{1, 1, 1, 1};
constexpr Color DARK_TEXT{0.16f, 0.18f, 0.26f, 1};
constexpr Color SELECTED_GREEN{0.2f, 0.72f, 0.32f, 1};

engine::RectTransform& Root(engine::GameObject& root, engine::Vector2 size) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Anchored to the middle of the parent with no offset, so a piece appears centred until its
    // parent or a layout moves it.
    rect.SetAnchorPoint({0.5f, 0.5f}, {0, 0}, size);
    return rect;
}

}  // namespace

engine::Template ShopTile() {
    return {"ShopTile", [](engine::GameObject& root) {
                auto& rect = Root(root, {196, 210});
                auto& back = AddImage(rect, CARD, "panel");
                // Sliced drawing keeps the panel's corners undistorted when the image is stretched
                // to the size of the tile.
                back.type = engine::Image::Type::Sliced;
                auto& tile = root.AddComponent<ShopItemManager>();

                auto& picture = Element(rect.transform(), "Picture", {0.5f, 0.5f}, {0, 14}, {160, 160});
                tile.image = &AddImage(picture, Color::White());
                tile.image->preserveAspect = true;
                // Decorative images are taken out of pointer hits here and below, so that they
                // can't swallow a tap meant for a button.
                tile.image->raycastTarget = false;

                // Locked: a lock over a dimmed picture corner, and the price (not shown:
                // unlocks are random, so a tile's own price is kept out of sight).
                auto& lock = Element(rect.transform(), "Lock", {0.5f, 0.5f}, {0, 4}, {104, 104});
                AddImage(lock, Color(1, 1, 1, 0.95f), "lock").raycastTarget = false;
                tile.lockImage = &lock.gameObject();
                auto& price = Element(rect.transform(), "Price", {0.5f, 0}, {14, 10}, {120, 44});
                tile.coinText = &AddPlainText(price, "0", 34, DARK_TEXT);
                // Only the object is hidden. coinText still points at the label, so the price can
                // be written while it is out of sight.
                price.gameObject().SetActive(false);
                auto& coin = Element(rect.transform(), "Coin", {0, 0}, {20, 10}, {44, 44});
                AddImage(coin, Color::White(), "diamond").raycastTarget = false;
                tile.coinImage = &coin.gameObject();
                coin.gameObject().SetActive(false);

                auto& selected = Element(rect.transform(), "Selected", {0.5f, 0}, {0, 10}, {176, 52});
                AddImage(selected, SELECTED_GREEN, "button").type = engine::Image::Type::Sliced;
                auto& selectedLabel = Stretched(selected.transform(), "Label");
                AddText(selectedLabel, "Selected", 32);
                tile.selectedText = &selected.gameObject();
                // As built, the tile shows its picture and the lock, without the selected badge.
                // The pointer is to the whole badge, so switching it takes the label along.
                selected.gameObject().SetActive(false);

                // Both buttons are clear and stretched over the whole tile, which makes all of it
                // the tap area. Since they cover the same space, just one should be active at a
                // time, and the tile starts with select.
                auto& select = Stretched(rect.transform(), "SelectButton");
                tile.selectBtn = &AddButton(select, "", Color::Clear(), nullptr, "");
                auto& buy = Stretched(rect.transform(), "BuyButton");
                tile.buyBtn = &AddButton(buy, "", Color::Clear(), nullptr, "");
                buy.gameObject().SetActive(false);
            }};
}

engine::Template ShopTabButton() {
    return {"ShopTab", [](engine::GameObject& root) {
                auto& rect = Root(root, {300, 130});
                AddButton(rect, "", Color::White(), nullptr);
                // No component here keeps a pointer to the icon, so code that sets its picture has
                // to reach it through the tab's children. Renaming or reordering them can matter.
                auto& icon = Element(rect.transform(), "Icon", {0.5f, 0.5f}, {0, 4}, {100, 100});
                AddImage(icon, Color::White()).raycastTarget = false;
            }};
}

engine::Template BoostCard() {
    return {"BoostCard", [](engine::GameObject& root) {
                auto& rect = Root(root, {440, 760});
                auto& card = root.AddComponent<BoostOptionUIManager>();
                card.backColorImage = &AddImage(rect, Color(1, 0.98f, 0.94f, 1), "panel");
                card.backColorImage->type = engine::Image::Type::Sliced;

                auto& title = Element(rect.transform(), "Title", {0.5f, 1}, {0, -24}, {420, 90});
                card.title = &AddText(title, "", 56);
                card.title->wrap = false;  // one line, shrunk where the boost's name is longer
                card.title->bestFit = true;
                card.title->minFontSize = 30;
                auto& picture = Element(rect.transform(), "Picture", {0.5f, 1}, {0, -120}, {380, 285});
                card.mainImage = &AddImage(picture, Color::White());
                card.mainImage->preserveAspect = true;
                card.mainImage->raycastTarget = false;

                // The buttons are placed from the card's bottom edge: the diamond button takes 40
                // to 170 and this one 190 to 320, a gap of 20. The picture, placed from the top,
                // ends 405 down, which is 355 above the bottom of the 760 card.
                auto& ad = Element(rect.transform(), "AdButton", {0.5f, 0}, {0, 190}, {370, 130});
                card.adButton = &AddButton(ad, "", Color::White(), nullptr);
                // Read back from the element after AddButton, as nothing else here gives it an
                // Image. Moving this line above that call would leave the pointer without one.
                card.adButtonImage = ad.gameObject().GetComponent<engine::Image>();
                auto& adIcon = Element(ad.transform(), "Icon", {0, 0.5f}, {40, 4}, {96, 72});
                AddImage(adIcon, Color::White(), "ad_icon").raycastTarget = false;
                auto& adText = Element(ad.transform(), "Label", {1, 0.5f}, {-30, 4}, {200, 90});
                AddText(adText, "Free", 54);

                auto& diamond = Element(rect.transform(), "DiamondButton", {0.5f, 0}, {0, 40}, {370, 130});
                card.diamondButton = &AddButton(diamond, "", Color::White(), nullptr);
                card.diamondButtonImage = diamond.gameObject().GetComponent<engine::Image>();
                // A canvas group applies its alpha to the button and its children, so the icon and
                // price can fade together with it. It starts fully opaque.
                card.diamondButtonCanvasGroup = &AddCanvasGroup(diamond, 1);
                auto& gem = Element(diamond.transform(), "Icon", {0, 0.5f}, {48, 4}, {80, 80});
                AddImage(gem, Color::White(), "diamond").raycastTarget = false;
                auto& price = Element(diamond.transform(), "Price", {1, 0.5f}, {-30, 4}, {200, 90});
                card.diamondButtonText = &AddPlainText(price, "50", 54);
                // Shown by the prompt where the game sells boosts for diamonds.
                diamond.gameObject().SetActive(false);
            }};
}

}  // namespace templates
